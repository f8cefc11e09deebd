#pragma once

#include <QString>

namespace telsom {

// The application title: the caption of the error box.
inline QString AppTitle() {
    return QStringLiteral("Telsom Info");
}

} // namespace telsom
