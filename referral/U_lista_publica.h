#pragma once

#include "forms/FormDialog.h"
#include "requests/PublicWaitingList.h"

#include <QDateTime>

#include <functional>
#include <vector>

class QStandardItemModel;
class QTableView;

namespace documents {
class Document;
}

// "LISTA DE ESPERA PÚBLICA": the waiting lists as they stand when the window opens, without
// names or documents, to print for the notice board or export as CSV.
class TFrm_Lista_Publica final : public FormDialog
{
    Q_OBJECT

public:
    using Preview = std::function<void(const documents::Document& document, QWidget* parent)>;

    // Reads the waiting requests; throws when they cannot be read.
    explicit TFrm_Lista_Publica(QWidget* parent = nullptr);

    void setPreview(Preview preview) { m_preview = std::move(preview); }
    const QStandardItemModel* model() const { return m_model; }

    // "Imprimir"
    void btn_imprimir_listaClick();

private:
    Preview m_preview;
    QDateTime m_madeAt;
    std::vector<requests::PublicSection> m_sections;
    QStandardItemModel* m_model;
    QTableView* m_grid;
};
