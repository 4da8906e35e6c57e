/*
 * Builds the read-only schools search window over the data module's cdsescola dataset: a coloured
 * strip with three search boxes, a four-column grid bound through the window's own data source,
 * and two large buttons. Each keystroke in a box replaces the dataset's filter with a prefix match
 * on that box's column (school, coordinator or phone), so only the box edited last narrows the
 * list. The constructor opens sqlescola and cdsescola through ativabanco, each show clears the
 * filter and boxes, and closing the window closes both datasets again.
 */
#include "referral/U_pesquisa_escolas.h"

#include "data/U_datamodulo.h"
#include "forms/EnterMovesFocus.h"
#include "forms/ScreenParts.h"
#include "forms/SearchBoxes.h"
#include "forms/WindowFrames.h"
#include "platform/dataset/FilterSteps.h"
#include "platform/dataset/FilterText.h"
#include "platform/dialogs/ErrorReport.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DataSource.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes the big bold buttons of the bottom row; auto-default is off so a focused button never
// becomes the dialog's default button.
QPushButton* bigButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumHeight(40);
    QFont font = b->font();
    font.setPixelSize(16);
    font.setBold(true);
    b->setFont(font);
    return b;
}

} // namespace

// The data source ties the grid to dm->cdsescola and has the window as its Qt parent, so it is
// deleted with the window.
TFrm_Pesquisa_Escolas::TFrm_Pesquisa_Escolas(QWidget* parent)
    : FormDialog(parent), m_ds_scola(new dbw::DataSource(dm->cdsescola, this))
{
    setObjectName(QStringLiteral("Frm_Pesquisa_Escolas"));
    setWindowTitle(QStringLiteral("Pesquisar Escolas"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(frames::systemMenuOnly() | Qt::MSWindowsFixedSizeDialogHint);
    // The fixed size together with the fixed-size hint keeps the window from being resized.
    setFixedSize(1270, 596);
    m_ds_scola->setObjectName(QStringLiteral("ds_scola"));

    auto* root = new QVBoxLayout(this);
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel1"));
    paintPanel(strip, QColor(0x1f, 0x4e, 0x79));
    auto* stripLayout = new QHBoxLayout(strip);
    m_Editbusca = capitalsBox(strip, QStringLiteral("Editbusca"));
    m_edt_busca_coordenador = capitalsBox(strip, QStringLiteral("edt_busca_coordenador"));
    m_edtbusca_contato = makePhoneBox(strip, QStringLiteral("edtbusca_contato"));
    stripLayout->addWidget(whiteLabel(QStringLiteral("Localizar por Escola"), strip));
    // Stretch factors 3, 3 and 1 give each name box three times the width of the phone box.
    stripLayout->addWidget(m_Editbusca, 3);
    stripLayout->addWidget(whiteLabel(QStringLiteral("Localizar por Coordenador"), strip));
    stripLayout->addWidget(m_edt_busca_coordenador, 3);
    stripLayout->addWidget(whiteLabel(QStringLiteral("Localizar por Telefone"), strip));
    stripLayout->addWidget(m_edtbusca_contato, 1);
    root->addWidget(strip);

    m_DBGrid1 = new dbw::DBGrid(this);
    m_DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_DBGrid1->setDataSource(m_ds_scola);
    m_DBGrid1->setColumns({{QStringLiteral("ESCOLA"), {}},
                           {QStringLiteral("TELEFONE"), {}},
                           {QStringLiteral("COORDENACAO"), {}},
                           {QStringLiteral("ENDERECO"), {}}});
    root->addWidget(m_DBGrid1, 1);

    auto* buttons = new QHBoxLayout;
    auto* limpar = bigButton(this, QStringLiteral("btlimpafiltro"), QStringLiteral("&Limpar Filtro"));
    auto* sair = bigButton(this, QStringLiteral("btSair"), QStringLiteral("&Sair"));
    buttons->addWidget(limpar, 1);
    buttons->addWidget(sair, 1);
    root->addLayout(buttons);

    connect(m_Editbusca, &QLineEdit::textChanged, this,
            [this] { search(QStringLiteral("escola like "), m_Editbusca->text()); });
    connect(m_edt_busca_coordenador, &QLineEdit::textChanged, this,
            [this] { search(QStringLiteral("coordenacao like "), m_edt_busca_coordenador->text()); });
    // Unlike the two name boxes, the phone box searches with the text phoneText gives back rather
    // than its raw text.
    connect(m_edtbusca_contato, &QLineEdit::textChanged, this,
            [this] { search(QStringLiteral("telefone like "), phoneText(m_edtbusca_contato)); });
    // Clearing runs through dlg::guarded, the same wrapper the searches use.
    connect(limpar, &QPushButton::clicked, this, [this] { dlg::guarded(this, [this] { LIMPAFILTRO(); }); });
    connect(sair, &QPushButton::clicked, this, &TFrm_Pesquisa_Escolas::leave);
    installEnterMovesFocus(this);

    setSystemCloseAllowed(true);
    // FormCreate
    ativabanco();
}

// Opens sqlescola first, then cdsescola; desativabanco closes them in the same order.
void TFrm_Pesquisa_Escolas::ativabanco()
{
    dm->sqlescola->open();
    dm->cdsescola->open();
}

void TFrm_Pesquisa_Escolas::desativabanco()
{
    dm->sqlescola->close();
    dm->cdsescola->close();
}

// Switches filtering off on cdsescola so every school shows again; this runs on each show and from
// the Limpar Filtro button.
void TFrm_Pesquisa_Escolas::LIMPAFILTRO()
{
    dm->cdsescola->setFiltered(false);
    // emptied by program, the boxes filter nothing: every school stays listed
    for (QLineEdit* box : {m_Editbusca, m_edt_busca_coordenador, m_edtbusca_contato})
        clearQuietly(box);
}

// Builds the filter from the column prefix and the typed text and puts it in place of any filter
// already on cdsescola. For example, typing in the coordinator box after the school box drops the
// school filter and keeps only the coordinator match.
void TFrm_Pesquisa_Escolas::search(const QString& prefix, const QString& typed)
{
    dlg::guarded(this, [&] { ds::replaceFilter(*dm->cdsescola, prefixSearchFilter(prefix, typed)); });
}

// Closes the school data whenever the window closes; canClose is never changed, so closing is
// never refused here.
void TFrm_Pesquisa_Escolas::FormClose(bool& canClose)
{
    Q_UNUSED(canClose)
    desativabanco();
}
