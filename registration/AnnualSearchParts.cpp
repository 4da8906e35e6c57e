/*
 * Builds the pieces shared by the yearly-registration search screens: three unbound pick-lists
 * with tooltips, a coloured group box that hands back its grid, a "Filtrar" button, the
 * school–grade–shift filter text and the bottom bar. Each builder creates widgets under the parent
 * it is given, so Qt's parent chain owns them. pushButton turns off auto-default on every button
 * it makes, so pressing Enter in a dialog does not fire one of them. BottomBar only points at
 * widgets it did not create on its own; it owns none of them.
 */
#include "registration/AnnualSearchParts.h"

#include "common/Deployment.h"
#include "common/PickLists.h"
#include "forms/ScreenParts.h"
#include "forms/TotalPanel.h"
#include "platform/dataset/FilterText.h"
#include "platform/widgets/PickList.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace registration {

namespace {

// Returns the same combo it was given, so it can wrap the builder call in one expression.
QComboBox* hinted(QComboBox* combo, const QString& hint)
{
    combo->setToolTip(hint);
    return combo;
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    // With auto-default off, a focused button does not become the dialog's default. Enter then
    // does not click it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

QComboBox* schoolPick(QWidget* parent, const QString& name)
{
    return hinted(dbw::fixedPickList(parent, name, deployment::municipalSchoolList()),
                  QStringLiteral("NOME DA ESCOLA"));
}

// Only the grade list gets an extra empty item. The school and shift lists are used as supplied.
QComboBox* gradePick(QWidget* parent, const QString& name)
{
    QStringList grades = picklists::registrationGradeList();
    grades.append(QString());
    return hinted(dbw::fixedPickList(parent, name, grades), QStringLiteral("NOME DA SERIE"));
}

QComboBox* shiftPick(QWidget* parent, const QString& name)
{
    return hinted(dbw::fixedPickList(parent, name, picklists::shiftList()), QStringLiteral("NOME DO TURNO"));
}

// The grid comes back through the out-parameter, so grid must point to a valid QGridLayout* to
// receive it. The layout is owned by the group.
QGroupBox* filterGroup(QWidget* parent, const QString& name, const QString& caption, const QColor& colour,
                       QGridLayout** grid)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    // Without auto-fill the Window colour set below would not be painted behind the group's
    // contents.
    group->setAutoFillBackground(true);
    QPalette ground = group->palette();
    ground.setColor(QPalette::Window, colour);
    group->setPalette(ground);
    *grid = new QGridLayout(group);
    return group;
}

QPushButton* filterButton(QWidget* parent, const QString& name)
{
    return pushButton(parent, name, QStringLiteral("Filtrar"), QStringLiteral("FILTRAR"));
}

QString schoolGradeShiftFilter(const QString& school, const QString& grade, const QString& shift)
{
    return columnsEqualFilter({{QStringLiteral("NOME_ESCOLA"), school},
                               {QStringLiteral("NOME_SERIE"), grade},
                               {QStringLiteral("NOME_TURNO"), shift}});
}

// The struct is returned by value, but it holds only pointers. All of its widgets hang under
// bar.widget, which the caller must put into a layout.
BottomBar bottomBar(QWidget* parent)
{
    BottomBar bar;
    bar.widget = new QWidget(parent);
    auto* layout = new QHBoxLayout(bar.widget);
    // Zero margins let the bar line up with the widgets above it.
    layout->setContentsMargins(0, 0, 0, 0);
    bar.btlimpafiltro = pushButton(bar.widget, QStringLiteral("btlimpafiltro"),
                                   QStringLiteral("Limpar Filtro"), QStringLiteral("LIMPAR FILTROS"));
    bar.btSair =
        pushButton(bar.widget, QStringLiteral("btSair"), QStringLiteral("Sair"), QStringLiteral("SAIR"));
    layout->addWidget(bar.btlimpafiltro);
    layout->addWidget(bar.btSair);

    auto* boxes = new QFrame(bar.widget);
    boxes->setObjectName(QStringLiteral("pnl_busca"));
    boxes->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(boxes);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->addWidget(new QLabel(QStringLiteral("Pesquisar por Nome"), boxes), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Nome da Escola"), boxes), 0, 1);
    bar.edtbuscanome = capitalsBox(boxes, QStringLiteral("edtbuscanome"));
    bar.edtbuscanome->setToolTip(QStringLiteral("% QUALQUER PALAVRA"));
    bar.edtmae = capitalsBox(boxes, QStringLiteral("edtmae"));
    bar.edtmae->setToolTip(QStringLiteral("% E NOME"));
    grid->addWidget(bar.edtbuscanome, 1, 0);
    grid->addWidget(bar.edtmae, 1, 1);
    // Stretch factor 1 gives the two search boxes all spare width. The buttons and the total keep
    // their natural size.
    layout->addWidget(boxes, 1);

    // totalPanel writes the counter label through its second argument. That label is only named
    // and given text after the call returns.
    QFrame* total = totalPanel(bar.widget, &bar.Label38);
    bar.Label38->setObjectName(QStringLiteral("Label38"));
    // The counter shows its own name as text until the screen writes a count into it.
    bar.Label38->setText(QStringLiteral("Label38"));
    layout->addWidget(total);
    return bar;
}

} // namespace registration
