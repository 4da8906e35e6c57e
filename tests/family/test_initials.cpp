// The child's initials, which is all a public list shows of the name.
#include "requests/Initials.h"

#include <gtest/gtest.h>

namespace {

struct InitialsCase
{
    const char* name;
    const char* initials;
};

class Initials : public ::testing::TestWithParam<InitialsCase>
{
};

TEST_P(Initials, FirstLetterOfEachNameWithoutParticles)
{
    EXPECT_EQ(requests::initialsOf(QString::fromUtf8(GetParam().name)),
              QString::fromUtf8(GetParam().initials))
        << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Initials,
    ::testing::Values(InitialsCase{"MARIA DA SILVA SOUZA", "M. S. S."},
                      InitialsCase{"JOSE DE SOUZA E SILVA DOS SANTOS DAS NEVES DO CARMO",
                                   "J. S. S. S. N. C."},
                      InitialsCase{"ÉRICA ÁVILA ÚRSULA", "E. A. U."}, // accents go
                      InitialsCase{"ÇAIO ÑANDU", "C. N."}, InitialsCase{"maria da silva", "M. S."},
                      InitialsCase{"JOÃO", "J."},                    // one name
                      InitialsCase{"", ""}, InitialsCase{"   ", ""}, // empty
                      InitialsCase{"  ANA   DA  \t LUZ  ", "A. L."}, // stray blanks
                      InitialsCase{"PEDRO D'ÁVILA", "P. A."},        // elided "de"
                      InitialsCase{"D'ÁVILA", "A."}, InitialsCase{"pedro d’ávila", "P. A."},
                      InitialsCase{"ANA O'HARA", "A. O."},     // no particle before that apostrophe
                      InitialsCase{"DA", "D."},                // particles alone are kept
                      InitialsCase{"DANIEL DE DEUS", "D. D."}, // "DE" inside a word stays
                      InitialsCase{"EDUARDO E EVA", "E. E."}, InitialsCase{"ANA-CLARA DIAS", "A. D."}));

} // namespace
