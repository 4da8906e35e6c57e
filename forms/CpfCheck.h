#pragma once

namespace dbw {
class DBEdit;
}

// The CPF check of an editor the focus has left: a complete CPF (no blank left in its mask)
// with wrong check digits gives "CPF INVÁLIDO" and the focus back; the value stays in the row
// and may be saved.
void checkCpf(dbw::DBEdit* editor);
