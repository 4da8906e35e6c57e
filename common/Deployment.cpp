/*
 * Holds the fixed facts of one deployment. Every function returns a literal text, built anew on
 * each call, except the school list. fullSchoolList builds its list once, in a function-local
 * static, and hands out a reference to it. municipalSchoolList and the pick-list code copy from
 * that reference, so their prefix and position rules depend on this list's group order. No value
 * is read from configuration or the database, so changing one means changing its literal here.
 */
#include "common/Deployment.h"

// The municipality and every address below are invented; the hosts sit on the reserved
// ".example" domain so that nothing reaches a real service by accident.
namespace deployment {

QString municipality()
{
    // The same municipality name sits inside several other literals below; none is built from this
    // one, so a rename has to touch each of them.
    return QStringLiteral("Cormavi");
}

QString departmentName()
{
    return QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO DE CORMAVI");
}

QString departmentAddress()
{
    return QStringLiteral("RUA DAS ACACIAS, 250 - CENTRO - CORMAVI/GO - CEP 75930-000");
}

QString departmentTelephone()
{
    return QStringLiteral("(64)99812-4400");
}

QString departmentTaxNumber()
{
    // Check digits are right, so it passes a CNPJ check if anyone runs one.
    return QStringLiteral("08.473.291/0001-47");
}

QString departmentEmail()
{
    return QStringLiteral("educacao@cormavi.example");
}

QString departmentWebAddress()
{
    return QStringLiteral("https://educacao.cormavi.example");
}

QString areaCode()
{
    // The telephone texts spell out their area code in their own literals; nothing checks that
    // they agree with this one.
    return QStringLiteral("64");
}

QString echoServiceUrl()
{
    return QStringLiteral("http://checkip.cormavi.example/");
}

QString updateDownloadUrl()
{
    return QStringLiteral("https://atualiza.quenara.example/educacao/zevaduz/ESCOLAR.exe");
}

QString whatsappSendUrl()
{
    return QStringLiteral("https://api.whatsapp.com/send");
}

QString supportWhatsappNumber()
{
    // Country and area code included: the number goes into "phone=" as it is.
    return QStringLiteral("5564999017788");
}

QString supportTelephones()
{
    // One display text; its numbers are separate literals from makerTelephone and
    // departmentTelephone, not joined from them.
    return QStringLiteral("(64)99901-7788 / (64)99812-4400");
}

QString onlineVacancyFolderUrl()
{
    return QStringLiteral("https://arquivos.cormavi.example/educacao/vagas/");
}

QString makerWebAddress()
{
    return QStringLiteral("https://www.quenara.example");
}

QString municipalGovernmentName()
{
    return QStringLiteral("PREFEITURA MUNICIPAL DE CORMAVI");
}

QString stateCode()
{
    return QStringLiteral("GO");
}

QString stateName()
{
    return QStringLiteral("GOIÁS");
}

QString makerName()
{
    return QStringLiteral("Quenara Sistemas");
}

QString makerTelephone()
{
    return QStringLiteral("(64)99901-7788");
}

QString makerEmail()
{
    return QStringLiteral("suporte@quenara.example");
}

QString supportContactText()
{
    return QStringLiteral("www.quenara.example - suporte@quenara.example - (64)99901-7788");
}

const QStringList& fullSchoolList()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid; the language runs that first initialisation only once, even with concurrent
    // callers.
    static const QStringList schools = {
        QStringLiteral("CMEI ANJO DA GUARDA"),
        QStringLiteral("CMEI BRANCA DE NEVE"),
        QStringLiteral("CMEI CANTINHO FELIZ"),
        QStringLiteral("CMEI CRIANCA ESPERANCA"),
        QStringLiteral("CMEI DONA MARIA JOSE"),
        QStringLiteral("CMEI ESTRELINHA AZUL"),
        QStringLiteral("CMEI MONTEIRO LOBATO"),
        QStringLiteral("CMEI PEQUENO PRINCIPE"),
        QStringLiteral("CMEI PROFESSORA LUZIA GOMES"),
        QStringLiteral("CMEI RAIO DE SOL"),
        QStringLiteral("CMEI SONHO DE CRIANCA"),
        QStringLiteral("E.E. CASTRO ALVES"),
        QStringLiteral("E.E. DOM PEDRO II"),
        QStringLiteral("E.E. JOAQUIM NABUCO"),
        QStringLiteral("E.E. JOSE DE ALENCAR"),
        QStringLiteral("E.E. MACHADO DE ASSIS"),
        QStringLiteral("E.E. PROFESSOR ANTONIO CARLOS"),
        QStringLiteral("E.E. RUI BARBOSA"),
        QStringLiteral("E.E. TIRADENTES"),
        QStringLiteral("E.M. ANITA GARIBALDI"),
        QStringLiteral("E.M. CECILIA MEIRELES"),
        QStringLiteral("E.M. CORA CORALINA"),
        QStringLiteral("E.M. GETULIO VARGAS"),
        QStringLiteral("E.M. JOAO BATISTA DE OLIVEIRA"),
        QStringLiteral("E.M. MARECHAL RONDON"),
        QStringLiteral("E.M. NOSSA SENHORA APARECIDA"),
        QStringLiteral("E.M. PAULO FREIRE"),
        QStringLiteral("E.M. SANTOS DUMONT"),
        QStringLiteral("E.M. VILA NOVA"),
        QStringLiteral("COLEGIO SAO JOSE"),
        QStringLiteral("COLEGIO ATENEU CORMAVI"),
    };
    return schools;
}

QStringList municipalSchoolList()
{
    QStringList municipal;
    // The prefixes include their trailing space, so only the "CMEI " and "E.M. " groups pass; the
    // result keeps the full list's order.
    for (const QString& school : fullSchoolList()) {
        if (school.startsWith(u"CMEI ") || school.startsWith(u"E.M. "))
            municipal.append(school);
    }
    // A fresh list on each call, unlike fullSchoolList's shared one, so callers may change it.
    return municipal;
}

} // namespace deployment
