#pragma once

namespace fb {
struct AttachParams;
}

class QTextStream;

// `quenara-db protect-passwords <database>`: every password kept in plain text becomes a salted,
// slow hash and the database is marked protected; says what it did. Throws fb::Error.
void protectPasswords(const fb::AttachParams& params, QTextStream& out);
