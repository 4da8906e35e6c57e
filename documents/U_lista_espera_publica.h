#pragma once

#include "documents/Document.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace requests {
struct PublicSection;
}

// "LISTA DE ESPERA PÚBLICA": every waiting list, one school, grade and shift after another,
// each request by its protocol and the child's initials, to be posted where families see it.
class TFrm_Lista_Espera_Publica final : public documents::Document
{
    Q_OBJECT

public:
    // madeAt: when the lists were read, printed as the list's date and time.
    TFrm_Lista_Espera_Publica(std::vector<requests::PublicSection> sections, const QDateTime& madeAt,
                              QObject* parent = nullptr);
    ~TFrm_Lista_Espera_Publica() override;

private:
    class Rows;
    std::unique_ptr<Rows> m_rows;
};
