#pragma once

#include "forms/FormDialog.h"
#include "requests/SeatReservations.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

struct ScreenChain;

namespace documents {
class Document;
}

// "CONVOCAR DA FILA": the first children waiting for a vacancy row's school, grade and shift;
// "Reservar" gives the selected child a seat, refers the request and prints the referral.
class TFrm_Convocar final : public FormDialog
{
    Q_OBJECT

public:
    using Preview = std::function<void(const documents::Document& document, QWidget* parent)>;

    TFrm_Convocar(int vacancy, QWidget* parent = nullptr);
    ~TFrm_Convocar() override;

    void setClock(std::function<QDateTime()> now);
    // How the referral is shown; by default its modal print preview.
    void setPreview(Preview preview) { m_preview = std::move(preview); }

    const std::vector<requests::Candidate>& candidates() const { return m_candidates; }
    const std::vector<requests::Seat>& seats() const { return m_seats; }
    // Reads the vacancy row and its queue again.
    void reload();
    void ReservarClick();
    // The selected seat given: the family came, or the seat goes back with a reason.
    void ConfirmarMatriculaClick();
    void LiberarClick();

    // How many children the list proposes.
    static constexpr int kProposed = 10;

protected:
    void FormClose(bool& canClose) override;

private:
    void showDeadline();
    int selectedLine() const;
    std::optional<requests::Seat> selectedSeat() const;
    void showSeats();
    void printReferral(int request);

    int m_vacancy;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
    Preview m_preview;
    std::vector<requests::Candidate> m_candidates;
    std::vector<requests::Seat> m_seats;
    std::unique_ptr<ScreenChain> m_referred; // the request just referred, for its document
    bool m_openedRequests = false;
    QLabel* m_lblVaga;
    QLabel* m_lblSaldo;
    QTableWidget* m_grdFila;
    QLineEdit* m_edtMotivo;
    QSpinBox* m_spnDiasPrazo;
    QLabel* m_lblPrazo;
    QComboBox* m_cbCanal;
    QComboBox* m_cbResultado;
    QPushButton* m_reservar;
    QTableWidget* m_grdReservas;
    QLineEdit* m_edtMotivoLiberacao;
    QComboBox* m_cbStatusLiberacao;
};

// Opens "Convocar" for the vacancy row over the owner, or says in plain words why it cannot: a
// database without the seats' table, a row not saved yet.
void openConvocar(QWidget* owner, std::optional<int> vacancy, const std::function<QDateTime()>& now = {});
