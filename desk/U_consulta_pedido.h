#pragma once

#include "forms/FormDialog.h"

#include <QDateTime>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace documents {
class Document;
}

// "Consultar pedido": the service desk finds the request a family asks about, by its protocol or
// by the child's CPF and birth date, shows its status and position, prints the position sheet,
// and records the look-up as a visit of that family, whose arrival and service it stamps.
class TFrm_Consulta_Pedido final : public FormDialog
{
    Q_OBJECT

public:
    using Preview = std::function<void(const documents::Document& document, QWidget* parent)>;

    // deskVisit: the visit of the desk's log the look-up belongs to, when opened from one.
    explicit TFrm_Consulta_Pedido(QWidget* parent = nullptr, std::function<QDateTime()> clock = {},
                                  std::optional<int> deskVisit = std::nullopt);

    void setPreview(Preview preview) { m_preview = std::move(preview); }
    // The request found by the last look-up, and the visit it was recorded as.
    std::optional<int> request() const { return m_request; }
    std::optional<int> visit() const { return m_visit; }

    void btn_consultarClick();
    void btn_folha_posicaoClick();
    void btn_chegadaClick();
    void btn_atendidoClick();

private:
    void showFound(int request);
    void showNothing(const QString& why);
    void recordLookUp(int request);
    void showVisitState();

    std::function<QDateTime()> m_clock;
    Preview m_preview;
    bool m_canRecord;
    std::optional<int> m_deskVisit;
    std::optional<int> m_request;
    std::optional<int> m_visit;
    QTime m_arrived;
    QTime m_served;

    QLineEdit* m_protocolo;
    QLineEdit* m_cpf;
    QLineEdit* m_nascimento;
    QLabel* m_resultado;
    QLabel* m_atendimento;
    QPushButton* m_folha;
    QPushButton* m_chegada;
    QPushButton* m_atendido;
};
