/*
 * Lays out a resizable window from top to bottom. A top row holds an unselected three-item list
 * and Filtra, a grid below takes the spare height, and a bottom row holds the name box, the total
 * group and Sair.
 */
#include "registration/U_pesq_escolar_anual_filtro.h"

#include "forms/EnterMovesFocus.h"
#include "forms/ScreenParts.h"
#include "forms/WindowFrames.h"
#include "platform/widgets/DBGrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrm_Pesq_Escolar_Anual_Filtro::TFrm_Pesq_Escolar_Anual_Filtro(QWidget* parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Pesq_Escolar_Anual_Filtro"));
    setWindowTitle(QStringLiteral("Frm_Pesq_Escolar_Anual_Filtro"));
    setWindowModality(Qt::ApplicationModal);
    // Unlike the search window, it gets every title-bar button and a starting size rather than a
    // fixed one.
    setWindowFlags(frames::everyButton());
    resize(900, 560);

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* lista = new QComboBox(this);
    lista->setObjectName(QStringLiteral("ComboBox1"));
    lista->addItems({QStringLiteral("Nome"), QStringLiteral("Serie"), QStringLiteral("Data Nascimento")});
    lista->setPlaceholderText(QStringLiteral("Lista"));
    // Index -1 leaves nothing chosen, so the combo shows its Lista placeholder.
    lista->setCurrentIndex(-1);
    lista->setMinimumWidth(200);
    top->addWidget(lista);
    auto* filtra = new QPushButton(QStringLiteral("Filtra"), this);
    filtra->setObjectName(QStringLiteral("Button1"));
    filtra->setAutoDefault(false);
    top->addWidget(filtra);
    top->addStretch(1);
    root->addLayout(top);

    // No data source is set on this grid here, so it has no rows to show.
    auto* grid = new dbw::DBGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    root->addWidget(grid, 1);

    auto* bottom = new QHBoxLayout;
    auto* search = new QVBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Pesquisar Por Nome:"), this));
    // The box from capitalsBox is kept in no member or variable; only its object name Edit1
    // identifies it.
    search->addWidget(capitalsBox(this, QStringLiteral("Edit1")));
    bottom->addLayout(search, 1);
    auto* total = new QGroupBox(QStringLiteral("Alunos Casdastrados"), this);
    total->setObjectName(QStringLiteral("GroupBox1"));
    auto* totalLayout = new QVBoxLayout(total);
    // Fixed placeholder text; nothing in this window writes a count into lbl_total.
    auto* label = new QLabel(QStringLiteral("total"), total);
    label->setObjectName(QStringLiteral("lbl_total"));
    totalLayout->addWidget(label, 0, Qt::AlignHCenter);
    bottom->addWidget(total);
    auto* sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("btnsair"));
    sair->setAutoDefault(false);
    bottom->addWidget(sair, 0, Qt::AlignBottom);
    root->addLayout(bottom);

    connect(sair, &QPushButton::clicked, this, &TFrm_Pesq_Escolar_Anual_Filtro::btnsairClick);
    installEnterMovesFocus(this);
}

void TFrm_Pesq_Escolar_Anual_Filtro::btnsairClick()
{
    leave();
}
