/*
 * Shows a note at the foot of a window saying a file was saved, with a link that opens its folder
 * through sys::openUrl, and picks the folder save boxes start in. The note follows the window's
 * resizes through an event filter on it and deletes itself after twenty seconds; a new note
 * replaces any note already on that window.
 */
#include "platform/dialogs/SavedFiles.h"

#include "platform/dialogs/DialogService.h"
#include "platform/system/DesktopActions.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace dlg {

namespace {

constexpr int kNoteSeconds = 20;
constexpr int kMargin = 12;

// Keeps itself at the foot of its window as the window changes size.
class SavedFileNote final : public QFrame
{
public:
    SavedFileNote(QWidget* window, const QString& path) : QFrame(window)
    {
        setObjectName(QStringLiteral("NotaArquivoSalvo"));
        setFrameShape(QFrame::StyledPanel);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::ToolTipBase);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 6, 10, 6);
        auto* text =
            new QLabel(QStringLiteral("Arquivo salvo em %1").arg(QDir::toNativeSeparators(path)), this);
        text->setObjectName(QStringLiteral("lblArquivoSalvo"));
        text->setForegroundRole(QPalette::ToolTipText);
        layout->addWidget(text);
        auto* open = new QLabel(QStringLiteral("<a href=\"pasta\">Abrir pasta</a>"), this);
        open->setObjectName(QStringLiteral("lnkAbrirPasta"));
        open->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        const QString folder = QFileInfo(path).absolutePath();
        // The folder is captured by value; if it cannot be opened, an error box appears over the
        // window.
        connect(open, &QLabel::linkActivated, this, [this, folder] {
            if (!sys::openUrl(QUrl::fromLocalFile(folder)))
                showError(parentWidget(), QStringLiteral("Não foi possível abrir a pasta %1")
                                              .arg(QDir::toNativeSeparators(folder)));
        });
        layout->addWidget(open);
        window->installEventFilter(this);
        // The note is its own timer context, so if it is deleted earlier (by a newer note) the
        // pending deleteLater goes with it.
        QTimer::singleShot(kNoteSeconds * 1000, this, &QObject::deleteLater);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            place();
        return QFrame::eventFilter(watched, event);
    }

private:
    void place()
    {
        const QWidget* window = parentWidget();
        // The width is the size hint capped at the window's width less both margins, and the
        // height stays the hint's: a 300-wide window allows at most 276.
        resize(sizeHint().boundedTo(QSize(window->width() - 2 * kMargin, sizeHint().height())));
        move((window->width() - width()) / 2, window->height() - height() - kMargin);
    }
};

} // namespace

QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when Qt reports no documents folder or it does not exist.
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

QWidget* showSavedFileNote(QWidget* window, const QString& path)
{
    // Searches only direct children by the note's object name; when none is shown, this deletes
    // null, which does nothing.
    delete window->findChild<QWidget*>(QStringLiteral("NotaArquivoSalvo"), Qt::FindDirectChildrenOnly);
    auto* note = new SavedFileNote(window, path);
    note->show();
    note->raise();
    return note;
}

} // namespace dlg
