#pragma once

#include "forms/FormDialog.h"
#include "requests/DemandTable.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QModelIndex;
class QSortFilterProxyModel;
class QSplitter;
class QTableView;

namespace demand {
class DemandModel;
}

namespace report {
class ModelSource;
class Report;
} // namespace report

// "Demanda x Vagas": for every school, grade and shift, the seats on record against the
// children waiting and referred, with a chart beside the table.
class TFrm_Demanda_Vagas final : public FormDialog
{
    Q_OBJECT

public:
    // Opens the referral register with the filter on its requests.
    using RegisterOpener = std::function<void(QWidget* owner, const QString& filter)>;

    explicit TFrm_Demanda_Vagas(QWidget* parent = nullptr);
    ~TFrm_Demanda_Vagas() override;

    void setRegisterOpener(RegisterOpener opener) { m_openRegister = std::move(opener); }
    // Opens "Convocar" on a vacancy row (none: the window says what is missing).
    using ConvocarOpener = std::function<void(QWidget* owner, std::optional<int> vacancy)>;
    void setConvocarOpener(ConvocarOpener opener) { m_openConvocar = std::move(opener); }

    // The rows the filters let through, in the table's order before any sorting.
    const std::vector<requests::DemandRow>& rowsShown() const;
    // The chart's bars for those rows.
    std::vector<requests::DemandBar> barsShown() const;

    void btnAtualizarClick();
    void btnImprimirClick();
    // "Convocar" (the grid's menu, F9): the children waiting for the selected row's seats.
    void ConvocarClick();
    // The table as printed: the rows in the grid's order, the totals and the chart.
    std::unique_ptr<report::Report> printedReport() const;
    // The register's filter for a row of the table: its school, grade and shift.
    static QString registerFilter(const requests::DemandRow& row);

protected:
    void FormShow() override;
    void FormClose(bool& canClose) override;

private:
    void build();
    void compute();
    void fillFilters();
    void applyFilters();
    QChart* newChart() const;
    void drawChart();
    QString totalsText() const;
    void grdDemandaDblClick(const QModelIndex& index);

    RegisterOpener m_openRegister;
    ConvocarOpener m_openConvocar;
    std::vector<requests::DemandRow> m_all;
    bool m_seatsKnown = false; // the database has the seats given from the queue
    bool m_openedVacancies = false;
    bool m_openedRequests = false;
    demand::DemandModel* m_model;
    QSortFilterProxyModel* m_sorted;
    std::unique_ptr<report::ModelSource> m_printedRows;
    QComboBox* m_cbEscola = nullptr;
    QComboBox* m_cbSerie = nullptr;
    QComboBox* m_cbTurno = nullptr;
    QTableView* m_grdDemanda = nullptr;
    QSplitter* m_split = nullptr;
    QChartView* m_chtDemanda = nullptr;
    QLabel* m_lblTotais = nullptr;
};
