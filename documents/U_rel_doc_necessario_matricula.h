#pragma once

#include "documents/Document.h"

// A page of twelve cut-out slips listing the documents needed for enrolment; no data.
class TFrm_Rel_Doc_Necessario_Matri final : public documents::Document
{
    Q_OBJECT

public:
    explicit TFrm_Rel_Doc_Necessario_Matri(QObject* parent = nullptr);
};
