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

// The name of a file or folder on this machine, byte for byte: QUrl::toLocalFile
// would turn a name that is not UTF-8 into U+FFFD and keep "localhost" in the path.
std::optional<QString> LocalName(const QUrl& url) {
    if (!url.isValid() || !url.isLocalFile()) return std::nullopt;
    if (!url.host().isEmpty() &&
        url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive))
        return std::nullopt; // another machine's file
#ifdef Q_OS_WIN
    const QString name = url.toLocalFile();
    if (name.isEmpty()) return std::nullopt;
    return name;
#else
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (bytes.isEmpty()) return std::nullopt;
    return QString::fromStdU16String(FilePathText(bytes.toStdString()));
#endif
}

bool IsFolder(const QString& name) {
#ifdef Q_OS_WIN
    return QFileInfo(name).isDir();
#else
    std::error_code error;
    return std::filesystem::is_directory(FilePathBytes(name.toStdU16String()), error);
#endif
}

} // namespace

DropContent ReadDrop(const QMimeData* data) {
    if (!data) return {};
    if (data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        QStringList names;
        for (const QUrl& url : urls) {
            const std::optional<QString> name = LocalName(url);
            if (!name) return {}; // one remote address refuses the whole drag
            names << *name;
        }
        if (names.isEmpty()) return {};
        if (names.size() == 1 && !IsFolder(names.constFirst()))
            return {DropContent::Kind::File, names.constFirst(), {}};
        return {DropContent::Kind::Files, {}, names};
    }
    if (data->hasText()) return {DropContent::Kind::Text, data->text(), {}};
    return {};
}

DropTarget::DropTarget(QWidget* window, Action openFile, FilesAction openFiles, Action pasteText)
    : QObject(window), window_(window), openFile_(std::move(openFile)),
      openFiles_(std::move(openFiles)), pasteText_(std::move(pasteText)) {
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
        if (content.kind == DropContent::Kind::Files)
            QTimer::singleShot(0, window_,
                               [act = openFiles_, names = content.names] { act(names); });
        else {
            const Action& act = content.kind == DropContent::Kind::File ? openFile_ : pasteText_;
            QTimer::singleShot(0, window_, [act, text = content.text] { act(text); });
        }
    }
    return true;
}

} // namespace telsom
