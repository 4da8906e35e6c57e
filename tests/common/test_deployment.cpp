/*
 * Checks the fixed deployment data: the school list and its municipal subset, the telephones, the
 * tax number, the web addresses, the state and the e-mail. Each value is read through a free
 * function of the deployment namespace and compared with a pattern or an exact value. The tests
 * share no state and can run in any order.
 */
#include "common/Deployment.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {

using namespace deployment;

// One run of the school list: count names from index first, each starting with prefix, and whether
// they must already be in sort order.
struct Group
{
    const char* prefix;
    int first;
    int count;
    bool sorted;
};

TEST(SchoolListTest, ThirtyOneNamesInFourGroups)
{
    const QStringList& schools = fullSchoolList();
    ASSERT_EQ(schools.size(), 31);
    // The groups follow one another without gaps: 0+11 = 11, 11+8 = 19, 19+10 = 29 and 29+2 = 31,
    // the asserted size. Only the last group is not checked for order.
    const Group groups[] = {
        {"CMEI ", 0, 11, true}, {"E.E. ", 11, 8, true}, {"E.M. ", 19, 10, true}, {"COLEGIO ", 29, 2, false}};
    for (const Group& group : groups) {
        const QStringList members = schools.mid(group.first, group.count);
        for (const QString& name : members)
            EXPECT_TRUE(name.startsWith(QLatin1String(group.prefix))) << name.toStdString();
        if (group.sorted) {
            QStringList sorted = members;
            sorted.sort();
            EXPECT_EQ(members, sorted) << group.prefix;
        }
    }
}

TEST(SchoolListTest, NamesAreUniqueCapitalsWithoutAccents)
{
    const QStringList& schools = fullSchoolList();
    // Building a set drops duplicates, so equal sizes mean every name occurs once.
    EXPECT_EQ(QSet<QString>(schools.begin(), schools.end()).size(), schools.size());
    // Only capitals, digits, blank, dot and parentheses pass, which rules out accented letters and
    // lower case.
    static const QRegularExpression plain(QStringLiteral("^[A-Z0-9 .()]+$"));
    for (const QString& name : schools) {
        EXPECT_TRUE(plain.match(name).hasMatch()) << name.toStdString();
        // The narrowest column that stores a school name holds 50 characters.
        EXPECT_LE(name.size(), 50) << name.toStdString();
        EXPECT_EQ(name, name.trimmed());
    }
}

TEST(SchoolListTest, MunicipalListIsCentresThenMunicipalSchools)
{
    const QStringList municipal = municipalSchoolList();
    ASSERT_EQ(municipal.size(), 21);
    // The municipal list is the 11 CMEI names followed by the 10 E.M. names at indices 19 to 28,
    // 11 + 10 = 21. The E.E. and COLEGIO groups are left out.
    EXPECT_EQ(municipal.mid(0, 11), fullSchoolList().mid(0, 11));
    EXPECT_EQ(municipal.mid(11), fullSchoolList().mid(19, 10));
}

TEST(DeploymentTest, TelephonesInTheStoredMaskForm)
{
    // Matches a two-digit or two-blank area code in parentheses, then five digits, a hyphen and
    // four digits, the form the masked field stores.
    static const QRegularExpression phone(QStringLiteral("^\\((\\d\\d|  )\\)\\d{5}-\\d{4}$"));
    EXPECT_TRUE(phone.match(departmentTelephone()).hasMatch()) << departmentTelephone().toStdString();
    EXPECT_TRUE(phone.match(makerTelephone()).hasMatch()) << makerTelephone().toStdString();
    EXPECT_TRUE(departmentTelephone().startsWith(u'(' + areaCode() + u')'));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d$")).match(areaCode()).hasMatch());
    // The support number is 55 followed by eleven digits, thirteen in all, with no punctuation.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^55\\d{11}$")).match(supportWhatsappNumber()).hasMatch());
}

TEST(DeploymentTest, TaxNumberHasCnpjCheckDigits)
{
    QString digits = departmentTaxNumber();
    // Removing dots, slash and hyphen must leave exactly 14 digits: twelve base digits and two
    // check digits.
    digits.remove(QRegularExpression(QStringLiteral("[./-]")));
    ASSERT_EQ(digits.size(), 14);
    auto check = [&](int length) {
        int sum = 0;
        // Weights start at length - 7 and fall to 2 before wrapping to 9. For the first check
        // digit (length 12) they run 5,4,3,2,9,8,7,6,5,4,3,2; for the second, 6 comes first.
        int weight = length - 7;
        for (int i = 0; i < length; ++i) {
            sum += digits.at(i).digitValue() * weight;
            weight = weight == 2 ? 9 : weight - 1;
        }
        const int r = sum % 11;
        // A remainder of 0 or 1 gives check digit 0, and any other r gives 11 - r, so r = 7 gives
        // 4.
        return r < 2 ? 0 : 11 - r;
    };
    EXPECT_EQ(digits.at(12).digitValue(), check(12));
    // The second check runs over the first 13 digits, so it covers the first check digit too.
    EXPECT_EQ(digits.at(13).digitValue(), check(13));
}

TEST(DeploymentTest, AddressesAreWellFormedAndNeverReal)
{
    const QString addresses[] = {echoServiceUrl(), updateDownloadUrl(), onlineVacancyFolderUrl(),
                                 departmentWebAddress(), makerWebAddress()};
    for (const QString& address : addresses) {
        const QUrl url(address, QUrl::StrictMode);
        EXPECT_TRUE(url.isValid()) << address.toStdString();
        EXPECT_TRUE(url.scheme() == u"http" || url.scheme() == u"https") << address.toStdString();
        // Every host must end in the reserved .example domain, so these addresses never reach a
        // real site.
        EXPECT_TRUE(url.host().endsWith(u".example")) << address.toStdString();
    }
    EXPECT_TRUE(updateDownloadUrl().endsWith(u"/educacao/zevaduz/ESCOLAR.exe"));
    EXPECT_EQ(whatsappSendUrl(), QStringLiteral("https://api.whatsapp.com/send"));
}

TEST(DeploymentTest, OneStateThroughout)
{
    EXPECT_EQ(stateCode(), QStringLiteral("GO"));
    EXPECT_EQ(stateName(), QStringLiteral("GOIÁS"));
    // The department address must contain the municipality in capitals, a slash and the state
    // code.
    EXPECT_TRUE(departmentAddress().contains(municipality().toUpper() + u'/' + stateCode()));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[a-z]+@[a-z.]+\\.example$")).match(departmentEmail()).hasMatch());
}

} // namespace
