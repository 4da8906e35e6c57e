#pragma once

#include "forms/FormDialog.h"
#include "platform/system/Clock.h"

#include <QDateTime>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dbw {
class DataSource;
class DBGrid;
} // namespace dbw

// "Pesquisa": narrows the data module's requests (cdsaluno) for the referral register. The
// filter and the row picked here stay on the dataset when the window closes.
class TFrm_Filtro final : public FormDialog
{
    Q_OBJECT

public:
    explicit TFrm_Filtro(QWidget* parent = nullptr);

    // The clock for the period pickers (tests set a fixed day).
    void setClock(sys::Clock clock) { m_clock = std::move(clock); }

    void btn_filtroClick();
    void BitBtn6Click();
    void Button3Click();
    void btn_filtra_esc_statusClick();
    void btn_sairClick();

protected:
    void FormShow() override;

private:
    void nameSearch(QLineEdit* box, const QString& prefix);
    void writeTotal();

    sys::Clock m_clock;
    dbw::DataSource* m_ds_busca;
    QComboBox* m_db_escola_5;
    QComboBox* m_db_serie_5;
    QComboBox* m_db_turno_5;
    QComboBox* m_db_status_5;
    QComboBox* m_db_escola_3;
    QComboBox* m_db_status_3;
    QDateEdit* m_DateTimePicker1;
    QDateEdit* m_DateTimePicker2;
    QLabel* m_lbl_total_aluno;
    QLineEdit* m_edtpesquisa;
    QLineEdit* m_edtbuscamae;
    dbw::DBGrid* m_dbgrid;
};
