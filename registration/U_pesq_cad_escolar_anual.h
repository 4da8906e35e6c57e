#pragma once

#include "forms/FormDialog.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace dbw {
class DataSource;
class DBGrid;
} // namespace dbw

namespace documents {
class Document;
}

// "PESQUISA CADASTRO ESCOLAR": narrows and orders the yearly registrations (the data module's
// cds_cad_escolar_anual) and prints them as a list. The filter and the order chosen here stay
// on the dataset when the window closes.
class TFrm_Pes_Cad_Escolar_Anual final : public FormDialog
{
    Q_OBJECT

public:
    using Preview = std::function<void(const documents::Document& document, QWidget* parent)>;

    explicit TFrm_Pes_Cad_Escolar_Anual(QWidget* parent = nullptr);

    // How the list is shown; by default its modal print preview.
    void setPreview(Preview preview) { m_preview = std::move(preview); }

    void Button3Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void btfiltragemClick();
    void btlimpafiltroClick();
    void btSairClick();
    void filtrar4Click();

protected:
    void FormShow() override;

private:
    void buildFilters();
    void buildBottomBar();
    void applyFilter(const QString& expression);
    void searchBox(const QString& prefix, const QLineEdit* box);
    void writeTotal();

    Preview m_preview;
    dbw::DataSource* m_ds_cad_escolar_anual;
    QComboBox* m_db_escola_5 = nullptr;
    QComboBox* m_db_serie_5 = nullptr;
    QComboBox* m_db_turno_5 = nullptr;
    QComboBox* m_db_escola_1 = nullptr;
    QComboBox* m_db_escola_2 = nullptr;
    QComboBox* m_db_serie_2 = nullptr;
    QComboBox* m_db_escola_3 = nullptr;
    QComboBox* m_db_turno_3 = nullptr;
    QRadioButton* m_radioinscricao = nullptr;
    QRadioButton* m_radionome = nullptr;
    QRadioButton* m_radioserie = nullptr;
    dbw::DBGrid* m_dbgrid_aluno = nullptr;
    QLineEdit* m_edtbuscanome = nullptr;
    QLineEdit* m_edtmae = nullptr;
    QLabel* m_Label38 = nullptr;
};
