#pragma once

#include "forms/FormDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace dbw {
class DataSource;
class DBGrid;
} // namespace dbw

// The yearly registrations by school, grade and shift, with their health-card numbers. Works on
// the data module's cds_cad_escolar_anual and leaves its last filter there.
class TFrm_Pes_Cad_Escolar_Anual_SUS final : public FormDialog
{
    Q_OBJECT

public:
    explicit TFrm_Pes_Cad_Escolar_Anual_SUS(QWidget* parent = nullptr);

    void Button3Click();
    void btlimpafiltroClick();
    void btSairClick();

private:
    void writeTotal();

    dbw::DataSource* m_ds_cad_escolar_anual;
    QComboBox* m_db_escola_5;
    QComboBox* m_db_serie_5;
    QComboBox* m_db_turno_5;
    dbw::DBGrid* m_dbgrid_aluno;
    QLineEdit* m_edtbuscanome = nullptr;
    QLabel* m_Label38 = nullptr;
};
