#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ds {
class ClientDataSet;
}

namespace dbw {
class DataSource;
class DBGrid;
} // namespace dbw

namespace referral {

// "VAGAS": the vacancies by school, grade and shift, filtered by the three pick-lists or
// searched by the school's first letters.
class VacancyTab final : public QWidget
{
    Q_OBJECT

public:
    VacancyTab(ds::ClientDataSet* vacancies, QWidget* parent);

    QPushButton* filterButton() const { return m_filtrar1; }
    QLineEdit* searchBox() const { return m_edt_busca_vagas; }

    // Every vacancy read again, the pick-lists and the search box emptied.
    void reset();
    // The vacancies of the school, grade and shift picked (all three are needed).
    void filterByPicks();
    // The vacancies of the schools whose name starts as typed.
    void searchBySchool();

private:
    ds::ClientDataSet* m_vacancies;
    dbw::DataSource* m_dsVagas;
    QComboBox* m_edt_nome_escola = nullptr;
    QComboBox* m_edt_nome_serie = nullptr;
    QComboBox* m_edt_nome_turno = nullptr;
    QPushButton* m_filtrar1 = nullptr;
    QLineEdit* m_edt_busca_vagas = nullptr;
    dbw::DBGrid* m_dbgrid_vagas = nullptr;
};

} // namespace referral
