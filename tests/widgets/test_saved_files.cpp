// Where a saved list goes: the documents folder, or the home folder when there is none (the
// working folder may be the program's own, which nobody may write); and a note saying where it
// went, whose link opens that folder.
#include "platform/dialogs/SavedFiles.h"
#include "platform/system/DesktopActions.h"
#include "platform/widgets/CsvExport.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// HOME pointed at a folder of the test's own for its lifetime.
class OwnHome final
{
public:
    // The constructor reads HOME and XDG_CONFIG_HOME before the body changes them, so the
    // destructor can put back the values the process had. m_dir is a member and already exists
    // when the body runs.
    OwnHome() : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        // With XDG_CONFIG_HOME unset, the standard-path lookup reads its folder settings from
        // under the fresh HOME, not from the surrounding user's configuration.
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~OwnHome()
    {
        qputenv("HOME", m_home);
        // The variable is set again only if it held a value before. A variable that was empty or
        // absent stays unset.
        if (!m_config.isEmpty())
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    QString path() const { return m_dir.path(); }

private:
    // QTemporaryDir removes the folder and everything in it when OwnHome is destroyed.
    QTemporaryDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};

TEST(SavedFiles, TheDocumentsFolderOrElseHome)
{
    const OwnHome home;
    // A fresh home has no Documents folder, so the home folder itself is chosen.
    EXPECT_EQ(dlg::documentsFolder(), home.path()) << "no documents folder";
    // Worked example: the title "Alunos" and the date 13 December 2026 give "Alunos -
    // 2026-12-13.csv", placed in the chosen folder.
    EXPECT_EQ(dbw::proposedCsvPath(QStringLiteral("Alunos"), QDate(2026, 12, 13)),
              QDir(home.path()).filePath(QStringLiteral("Alunos - 2026-12-13.csv")));
    // The folder is created only after the first two checks. The next check therefore shows that
    // the choice is made again at each call and not kept from the earlier one.
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(dlg::documentsFolder(), QDir(home.path()).filePath(QStringLiteral("Documents")));
}

struct OpenedUrls
{
    // succeed is what the installed open handler returns, so one fixture can drive both the
    // folder-opened path and the refused path. Every URL asked for is recorded in urls. The other
    // two desktop actions are left empty, and the destructor resets all three.
    OpenedUrls(bool succeed)
    {
        sys::setDesktopActions({[this, succeed](const QUrl& url) {
                                    urls << url;
                                    return succeed;
                                },
                                {},
                                {}});
    }
    ~OpenedUrls() { sys::setDesktopActions({}); }
    QList<QUrl> urls;
};

TEST(SavedFiles, TheNoteSaysWhereAndOpensTheFolder)
{
    QWidget window;
    window.resize(640, 480);
    window.show();
    // DialogScript must live for the whole test: shown() and texts() are read from it after the
    // link is used.
    testing_support::DialogScript dialogs;
    // A first note is shown and then replaced at once, so the count below checks that only one
    // note ever remains.
    dlg::showSavedFileNote(&window, QStringLiteral("/tmp/listas/velha.csv"));
    QWidget* note = dlg::showSavedFileNote(&window, QStringLiteral("/tmp/listas/Alunos.csv"));
    EXPECT_EQ(window.findChildren<QWidget*>(QStringLiteral("NotaArquivoSalvo")).size(), 1)
        << "a new note takes the old one's place";
    EXPECT_EQ(note->objectName(), QStringLiteral("NotaArquivoSalvo"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->findChild<QLabel*>(QStringLiteral("lblArquivoSalvo"))->text(),
              QStringLiteral("Arquivo salvo em /tmp/listas/Alunos.csv"));
    EXPECT_TRUE(window.rect().contains(note->geometry())) << "inside the window";
    // The window is 480 high, so the note's top must be below 240.
    EXPECT_GT(note->geometry().top(), window.height() / 2) << "at its foot";

    auto* link = note->findChild<QLabel*>(QStringLiteral("lnkAbrirPasta"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().contains(QStringLiteral("Abrir pasta")));
    {
        // The inner scope removes the succeeding handler before the refusing one is installed.
        OpenedUrls opened(true);
        emit link->linkActivated(QStringLiteral("pasta"));
        EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/listas"))});
        // Opening the folder without trouble puts up no dialog.
        EXPECT_TRUE(dialogs->shown().empty());
    }
    OpenedUrls refused(false);
    // The handler now returns false, so one message naming the folder that could not be opened is
    // expected.
    emit link->linkActivated(QStringLiteral("pasta"));
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Não foi possível abrir a pasta /tmp/listas")});
}

TEST(SavedFiles, AnExportedListSaysWhereItWent)
{
    QStandardItemModel model(1, 1);
    model.setHorizontalHeaderLabels({QStringLiteral("NOME")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("ANA")));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Alunos"));
    auto* view = new QTableView(&window);
    (new QVBoxLayout(&window))->addWidget(view);
    view->setModel(&model);
    // addCsvExport returns the action that starts the export. Triggering it asks for a save path
    // through the dialogs that DialogScript answers.
    QAction* entry = dbw::addCsvExport(view);
    window.show();

    testing_support::DialogScript dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alunos.csv"));
    // The answered path lies in a temporary folder, so the exported file and the note's text can
    // be checked against it.
    dialogs->answerSavePath(path);
    entry->trigger();
    EXPECT_TRUE(QFile::exists(path));
    auto* note = window.findChild<QWidget*>(QStringLiteral("NotaArquivoSalvo"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->findChild<QLabel*>(QStringLiteral("lblArquivoSalvo"))->text(),
              QStringLiteral("Arquivo salvo em ") + path);
    EXPECT_TRUE(dialogs->shown().empty()) << "a note, not a box to click away";
}

} // namespace
