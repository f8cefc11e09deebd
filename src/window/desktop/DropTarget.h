#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

namespace telsom {

// What a drag carries, as the window sees it.
struct DropContent {
    enum class Kind {
        None,  // refused: a remote address, anything else
        File,  // one local file; text holds its name
        Files, // several local files or folders, or one folder; names holds them
        Text,  // text (a selection from an editor or a browser); text holds it
    };
    Kind kind = Kind::None;
    QString text;
    QStringList names;
};

// Sorts a drag's data. Addresses decide when there are any, so that a dragged link
// is refused as a remote address rather than taken as its text.
DropContent ReadDrop(const QMimeData* data);

// Lets the window take drops: a local file opens, several files or a folder open as
// one analysis, dragged text is analysed. Anything else is refused while it is
// dragged, so no drop cursor shows. Owned by the window.
class DropTarget final : public QObject {
  public:
    using Action = std::function<void(const QString&)>;
    using FilesAction = std::function<void(const QStringList&)>;
    DropTarget(QWidget* window, Action openFile, FilesAction openFiles, Action pasteText);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    Action openFile_;
    FilesAction openFiles_;
    Action pasteText_;
};

} // namespace telsom
