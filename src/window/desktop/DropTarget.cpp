#include "window/desktop/DropTarget.h"

#include "platform/system/FilePath.h"

#include <QApplication>
#include <QByteArray>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#ifdef Q_OS_WIN
#include <QFileInfo>
#endif

#include <filesystem>
#include <optional>
#include <system_error>

namespace telsom {

namespace {

// The name of a file on this machine, byte for byte: QUrl::toLocalFile would turn a
// name that is not UTF-8 into U+FFFD and keep "localhost" in the path.
std::optional<QString> LocalFileName(const QUrl& url) {
    if (!url.isValid() || !url.isLocalFile()) return std::nullopt;
    if (!url.host().isEmpty() &&
        url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive))
        return std::nullopt; // another machine's file
#ifdef Q_OS_WIN
    const QString name = url.toLocalFile();
    if (name.isEmpty() || QFileInfo(name).isDir()) return std::nullopt;
    return name;
#else
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (bytes.isEmpty()) return std::nullopt;
    std::error_code error;
    if (std::filesystem::is_directory(bytes.toStdString(), error)) return std::nullopt;
    return QString::fromStdU16String(FilePathText(bytes.toStdString()));
#endif
}

} // namespace

DropContent ReadDrop(const QMimeData* data) {
    if (!data) return {};
    if (data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        if (urls.size() != 1) return {};
        if (const std::optional<QString> name = LocalFileName(urls.constFirst()))
            return {DropContent::Kind::File, *name};
        return {};
    }
    if (data->hasText()) return {DropContent::Kind::Text, data->text()};
    return {};
}

DropTarget::DropTarget(QWidget* window, Action openFile, Action pasteText)
    : QObject(window), window_(window), openFile_(std::move(openFile)),
      pasteText_(std::move(pasteText)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != window_ ||
        (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QObject::eventFilter(watched, event);

    auto* drag = static_cast<QDropEvent*>(event);
    const DropContent content = ReadDrop(drag->mimeData());
    // Copy only: a move would have the source delete the text or file it gave. While a
    // dialog is open the window takes nothing, as it takes no clicks.
    if (content.kind == DropContent::Kind::None || !(drag->possibleActions() & Qt::CopyAction) ||
        QApplication::activeModalWidget()) {
        drag->ignore();
        return true;
    }
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (type == QEvent::Drop) {
        // Runs once the drop has returned: the source waits for that answer, and a scan
        // or an error box inside it would keep the source's drag hanging meanwhile.
        const Action& act = content.kind == DropContent::Kind::File ? openFile_ : pasteText_;
        QTimer::singleShot(0, window_, [act, text = content.text] { act(text); });
    }
    return true;
}

} // namespace telsom
