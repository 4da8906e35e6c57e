// The sector windows open the service desk and the information requests.
#include "shell/PictureButton.h"
#include "shell/U_Suporte.h"
#include "shell/U_principal.h"
#include "tests/desk/DeskFixture.h"

#include <QAction>
#include <QtTest/QTest>

namespace {

using DeskOpenersTest = DeskTest;

// The support window's Atendimento1 action must open the service desk, Frm_Atendimento_Geral, and
// show no message box.
TEST_F(DeskOpenersTest, SupportOpensTheServiceDesk)
{
    TFrm_Suporte support;
    QStringList opened;
    leaveNextModal(&opened);
    support.findChild<QAction*>(QStringLiteral("Atendimento1"))->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("Frm_Atendimento_Geral")});
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// Signed in as VIDA, F6, the Atendimento1 menu action and the picture button img5 each open the
// information requests, Frm_Cad_Atendimento.
TEST_F(DeskOpenersTest, SchoolLifeOpensTheInformationRequestsByMenuF6AndPicture)
{
    signInAs(QStringLiteral("VIDA"), QStringLiteral("VIDA123"));
    TFrmPrincipal principal;
    QStringList opened;
    onNextModal([&](QWidget* window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // Each leaveNextModal call collects one window's name, so it is armed again before each of
        // the three routes, giving three names.
        leaveNextModal(&opened);
        QTest::keyClick(window, Qt::Key_F6);
        leaveNextModal(&opened);
        window->findChild<QAction*>(QStringLiteral("Atendimento1"))->trigger();
        leaveNextModal(&opened);
        window->findChild<PictureButton*>(QStringLiteral("img5"))->click();
        // leave(window) ends the main window, so principal.exec() returns and the names can be
        // checked.
        leave(window);
    });
    principal.exec();
    EXPECT_EQ(opened, QStringList(3, QStringLiteral("Frm_Cad_Atendimento")));
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

} // namespace
