/*
 * Builds the data module from a static catalogue of chains: for each chain the constructor creates
 * a SQL query on the one connection, a provider over that query and a client dataset fed by the
 * provider, all parented to the module and named as the catalogue says. Each client dataset takes
 * its fields from the table definitions, with an entry mask picked per column from the chain's
 * name lists. A chain that reads every row unsorted gets a HeldTable, so the change log can keep
 * it current. The named members are then fetched from a name map, so the catalogue and those
 * lookups must stay in step. start() is called after construction, and conexaoBeforeConnect runs
 * on every attempt to connect.
 */
#include "data/U_datamodulo.h"

#include "data/FieldMasks.h"
#include "data/HeldTable.h"
#include "data/TableDefs.h"
#include "platform/system/IniFile.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <map>

// Starts null; the constructor does not assign it.
Tdm* dm = nullptr;

namespace {

// Each mask is read once, when the program starts; fieldsOf returns a copy of one of these for
// each masked column.
const QString kPhoneMask = field_masks::phone();
const QString kCpfMask = field_masks::cpf();
const QString kDateMask = field_masks::date();
const QString kTimeMask = field_masks::time();

// One catalogue row: the object names of the query, provider and client dataset, the SELECT text,
// the table whose definitions give the fields, the provider's quoting flag, the filtered flag, the
// index field names (empty for none), and the name lists that choose entry masks.
struct ChainDef
{
    const char* cds;
    const char* provider;
    const char* sql;
    const char* text;
    const char* table;
    bool quoting;
    bool filtered;
    const char* index;
    bool keyFlag; // the key field is flagged as the row's key
    // Names are compared exactly, case included, by listed.
    std::vector<const char*> phoneFields;
    std::vector<const char*> cpfFields;
    std::vector<const char*> timeFields;
    // Date columns that get no mask; every other Date column gets the date mask.
    std::vector<const char*> datesWithoutMask;
};

// Built on first use and kept for the run. Its order is the order of object creation and of
// clientDataSets. Every name in it must be unique, because the constructor keys a map by object
// name and a duplicate would replace the earlier entry.
const std::vector<ChainDef>& chainDefs()
{
    static const std::vector<ChainDef> chains = {
        {"cdslogin",
         "provlogin",
         "sqllogin",
         "select * from usuario",
         "USUARIO",
         false,
         false,
         "",
         false,
         {},
         {},
         {},
         {}},
        {"CdsUsuario",
         "DspUsuario",
         "SqlUsuario",
         "select * from USUARIO where LOGIN = :login",
         "USUARIO",
         false,
         false,
         "",
         false,
         {},
         {},
         {},
         {}},
        {"cdsescola",
         "provescola",
         "sqlescola",
         "select * from ESCOLA",
         "ESCOLA",
         true,
         true,
         "ESCOLA",
         true,
         {"TELEFONE"},
         {},
         {},
         {}},
        {"cdsserie",
         "provserie",
         "sqlserie",
         "select * from SERIE",
         "SERIE",
         true,
         true,
         "serie",
         true,
         {},
         {},
         {},
         {}},
        {"cdsturno",
         "provturno",
         "sqlturno",
         "select * from TURNO",
         "TURNO",
         true,
         true,
         "turno",
         true,
         {},
         {},
         {},
         {}},
        {"cdscidade",
         "provcidade",
         "sqlcidade",
         "select *  from CIDADE",
         "CIDADE",
         false,
         false,
         "",
         true,
         {},
         {},
         {},
         {}},
        {"cdspresidente",
         "provpresidente",
         "sqlpresidente",
         "select * from PRESIDENTE",
         "PRESIDENTE",
         true,
         true,
         "",
         true,
         {},
         {},
         {},
         {}},
        {"cdsaluno",
         "provaluno",
         "sqlaluno",
         "select * from ENCAMINHAMENTO",
         "ENCAMINHAMENTO",
         true,
         true,
         "DATA_ATENDIMENTO",
         true,
         {"CONTATO_1", "CONTATO_2"},
         {"CPF", "NIS_ALUNO"},
         {},
         {}},
        {"cdsvagas",
         "provvagas",
         "sqlvagas",
         "select * from VAGAS",
         "VAGAS",
         true,
         true,
         "",
         false,
         {},
         {},
         {"HORA"},
         {}},
        {"cdsatendimento",
         "provatendimento",
         "sqlatendimento",
         "select * from ATENDIMENTO",
         "ATENDIMENTO",
         true,
         true,
         "",
         true,
         {"CONTATO_1", "CONTATO_2"},
         {},
         {},
         {}},
        {"cdscolaborador",
         "provcolaborador",
         "sqlcolaborador",
         "select * from  COLABORADOR",
         "COLABORADOR",
         true,
         true,
         "NOME_COLABORADOR",
         true,
         {"CONTATO_COLABORADOR"},
         {},
         {},
         {}},
        {"cdsfuncionario",
         "provfuncionario",
         "sqlfuncionario",
         "select * from FUNCIONARIO",
         "FUNCIONARIO",
         true,
         false,
         "",
         false,
         {"CONTATO"},
         {"CPF"},
         {},
         {}},
        {"cdsagenda",
         "provagenda",
         "sqlagenda",
         "select * from TBAGENDA order by data,hora,nome",
         "TBAGENDA",
         false,
         false,
         "DATA",
         true,
         {"FONE"},
         {},
         {"HORA"},
         {}},
        {"cds_cad_escolar_anual",
         "prov_cad_escolar_anual",
         "sql_cad_escolar_anual",
         "select * from CAD_ESCOLAR_ANUAL",
         "CAD_ESCOLAR_ANUAL",
         false,
         false,
         "",
         true,
         {"CONTATO_1", "CONTATO_2"},
         {"CPF"},
         {},
         {"DATA_ATENDIMENTO"}},
        {"cds_cad_cronograma_escolar",
         "prov_cad_cronograma_escolar",
         "sql_cad_cronograma_escolar",
         "select * from CAD_ESCOLAR_CRON",
         "CAD_ESCOLAR_CRON",
         false,
         false,
         "",
         false,
         {},
         {},
         {},
         {}},
        {"cds_aluno_geral",
         "prov_aluno_Geral",
         "sql_aluno_geral",
         "select * from CAD_ALUNO ORDER BY NOME ASC",
         "CAD_ALUNO",
         false,
         false,
         "",
         true,
         {},
         {},
         {},
         {}},
        {"cds_cad_ano",
         "prov_cad_ano",
         "sql_cad_ano",
         "select * from ANO",
         "ANO",
         false,
         false,
         "",
         true,
         {},
         {},
         {},
         {}},
    };
    return chains;
}

// True when one entry equals name byte for byte; an empty list gives false.
bool listed(const std::vector<const char*>& names, const char* name)
{
    return std::any_of(names.begin(), names.end(), [name](const char* n) { return qstrcmp(n, name) == 0; });
}

// First match wins: a Date column gets the date mask unless it is listed in datesWithoutMask, even
// if it is also listed as a phone; otherwise the phone, CPF and time lists are tried in that
// order, and any other column gets an empty mask. For cds_cad_escolar_anual, DATA_ATENDIMENTO gets
// no date mask, while any other Date column of that table still gets one.
std::vector<ds::FieldDef> fieldsOf(const ChainDef& chain)
{
    return fieldDefsOf(QLatin1String(chain.table), chain.keyFlag, [&chain](const ColumnDef& column) {
        if (column.type == ds::FieldType::Date && !listed(chain.datesWithoutMask, column.name))
            return kDateMask;
        if (listed(chain.phoneFields, column.name))
            return kPhoneMask;
        if (listed(chain.cpfFields, column.name))
            return kCpfMask;
        if (listed(chain.timeFields, column.name))
            return kTimeMask;
        return QString();
    });
}

// A list of every row of a table, in no order of the SELECT's own, can be kept up to date by the
// change log; one that selects by a parameter or sorts in the SELECT is read again instead.
bool keepsUpToDate(const ChainDef& chain, const std::vector<ds::FieldDef>& fields)
{
    // Any colon counts as a parameter, even one inside a literal. The ORDER BY test ignores case,
    // so both cdsagenda ("order by data,hora,nome") and cds_aluno_geral ("ORDER BY NOME ASC") are
    // read again whole, and CdsUsuario fails on ":login".
    const QString text = QString::fromUtf8(chain.text);
    if (text.contains(QLatin1Char(':')) || text.contains(QLatin1String("order by"), Qt::CaseInsensitive))
        return false;
    // tableDef throws std::out_of_range for an unknown table, and that would abort the
    // constructor. A keeper is also refused unless the key column is an Integer field of the
    // client dataset.
    const QLatin1String key(tableDef(QLatin1String(chain.table)).keyColumn);
    return std::any_of(fields.begin(), fields.end(), [&](const ds::FieldDef& field) {
        return field.name == key && field.type == ds::FieldType::Integer;
    });
}

} // namespace

Tdm::Tdm(QObject* parent)
    : QObject(parent), conexao(new ds::SqlConnection(this)),
      m_configPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config.ini")))
{
    setObjectName(QStringLiteral("dm"));
    conexao->setObjectName(QStringLiteral("conexao"));
    // The hook reads m_configPath when it runs, so a path set after construction is used at the
    // next connection.
    conexao->setBeforeConnect([this](fb::AttachParams& params) { conexaoBeforeConnect(params); });

    // Keyed by object name; the lookups below use at(), which throws std::out_of_range for a name
    // the catalogue lacks.
    std::map<QString, QObject*> byName;
    for (const ChainDef& chain : chainDefs()) {
        auto* query = new ds::SqlQuery(conexao, QString::fromUtf8(chain.text), this);
        query->setObjectName(QLatin1String(chain.sql));
        auto* provider = new ds::Provider(query, chain.quoting, this);
        provider->setObjectName(QLatin1String(chain.provider));
        auto* cds = new ds::ClientDataSet(this);
        cds->setObjectName(QLatin1String(chain.cds));
        cds->setProvider(provider);
        // The fields must be set first, because keepsUpToDate reads them back through fieldDefs().
        cds->setFieldDefs(fieldsOf(chain));
        if (keepsUpToDate(chain, cds->fieldDefs())) {
            // The keeper is given the dataset by reference, and heldTable later finds it by that
            // dataset's address. m_heldTables owns it, while the dataset only gets a raw pointer
            // to it.
            m_heldTables.push_back(
                std::make_unique<HeldTable>(*cds, QLatin1String(chain.table),
                                            QLatin1String(tableDef(QLatin1String(chain.table)).keyColumn)));
            cds->setRowKeeper(m_heldTables.back().get());
        }
        cds->setFiltered(chain.filtered);
        // An empty index string means no index, so the name is set only when its first character
        // is not the terminator.
        if (*chain.index)
            cds->setIndexFieldNames(QLatin1String(chain.index));
        byName[query->objectName()] = query;
        byName[provider->objectName()] = provider;
        byName[cds->objectName()] = cds;
    }
    // The casts are unchecked: each name must belong to an object of the kind its helper returns,
    // which holds while the sql, provider and cds names stay distinct.
    auto q = [&](const char* name) { return static_cast<ds::SqlQuery*>(byName.at(QLatin1String(name))); };
    auto p = [&](const char* name) { return static_cast<ds::Provider*>(byName.at(QLatin1String(name))); };
    auto c = [&](const char* name) {
        return static_cast<ds::ClientDataSet*>(byName.at(QLatin1String(name)));
    };
    // Comma-joined assignments, one chain to a line; every name must match the catalogue exactly,
    // case included (for example prov_aluno_Geral).
    sqllogin = q("sqllogin"), provlogin = p("provlogin"), cdslogin = c("cdslogin");
    SqlUsuario = q("SqlUsuario"), DspUsuario = p("DspUsuario"), CdsUsuario = c("CdsUsuario");
    sqlescola = q("sqlescola"), provescola = p("provescola"), cdsescola = c("cdsescola");
    sqlserie = q("sqlserie"), provserie = p("provserie"), cdsserie = c("cdsserie");
    sqlturno = q("sqlturno"), provturno = p("provturno"), cdsturno = c("cdsturno");
    sqlcidade = q("sqlcidade"), provcidade = p("provcidade"), cdscidade = c("cdscidade");
    sqlpresidente = q("sqlpresidente"), provpresidente = p("provpresidente"),
    cdspresidente = c("cdspresidente");
    sqlaluno = q("sqlaluno"), provaluno = p("provaluno"), cdsaluno = c("cdsaluno");
    sqlvagas = q("sqlvagas"), provvagas = p("provvagas"), cdsvagas = c("cdsvagas");
    sqlatendimento = q("sqlatendimento"), provatendimento = p("provatendimento"),
    cdsatendimento = c("cdsatendimento");
    sqlcolaborador = q("sqlcolaborador"), provcolaborador = p("provcolaborador"),
    cdscolaborador = c("cdscolaborador");
    sqlfuncionario = q("sqlfuncionario"), provfuncionario = p("provfuncionario"),
    cdsfuncionario = c("cdsfuncionario");
    sqlagenda = q("sqlagenda"), provagenda = p("provagenda"), cdsagenda = c("cdsagenda");
    sql_cad_escolar_anual = q("sql_cad_escolar_anual"), prov_cad_escolar_anual = p("prov_cad_escolar_anual"),
    cds_cad_escolar_anual = c("cds_cad_escolar_anual");
    sql_cad_cronograma_escolar = q("sql_cad_cronograma_escolar"),
    prov_cad_cronograma_escolar = p("prov_cad_cronograma_escolar"),
    cds_cad_cronograma_escolar = c("cds_cad_cronograma_escolar");
    sql_aluno_geral = q("sql_aluno_geral"), prov_aluno_Geral = p("prov_aluno_Geral"),
    cds_aluno_geral = c("cds_aluno_geral");
    sql_cad_ano = q("sql_cad_ano"), prov_cad_ano = p("prov_cad_ano"), cds_cad_ano = c("cds_cad_ano");

    // Two totals on the vacancies dataset: qtdv sums qtd_vagas and qtq sums q_mat_1.
    cdsvagas->addAggregate(QStringLiteral("qtdv"), QStringLiteral("sum(qtd_vagas)"));
    cdsvagas->addAggregate(QStringLiteral("qtq"), QStringLiteral("sum(q_mat_1)"));
}

Tdm::~Tdm() = default;

// The connection opens first because the queries run on it. Only these four queries open here; the
// demand screen, for one, opens sqlvagas and sqlaluno itself.
void Tdm::start()
{
    conexao->open();
    for (ds::SqlQuery* query : {sqlescola, sqlserie, sql_aluno_geral, sql_cad_ano})
        query->open();
}

void Tdm::conexaoBeforeConnect(fb::AttachParams& params) const
{
    // Read again on each attempt, so edits to config.ini take effect at the next connect without a
    // restart.
    const sys::IniFile ini(m_configPath);
    const QString section = QStringLiteral("CONFIG");
    // an empty value removes the parameter: the built-in one is never a fallback
    params.hostname = ini.readString(section, QStringLiteral("HOSTNAME"));
    params.database = ini.readString(section, QStringLiteral("DATABASE"));
    params.userName = ini.readString(section, QStringLiteral("USER_NAME"));
    params.password = ini.readString(section, QStringLiteral("PASSWORD"));
    // The role is fixed and is not read from the file.
    params.role = QStringLiteral("RoleName");
}

// Linear search by address; gives nullptr for a dataset without a keeper or one that does not
// belong to this module.
const HeldTable* Tdm::heldTable(const ds::ClientDataSet* dataSet) const
{
    for (const auto& held : m_heldTables) {
        if (&held->dataSet() == dataSet)
            return held.get();
    }
    return nullptr;
}

// Each dataset is found by object name among direct children only, so a renamed dataset makes
// findChild return nullptr, and that null is appended to the list.
QList<ds::ClientDataSet*> Tdm::clientDataSets() const
{
    QList<ds::ClientDataSet*> all;
    for (const ChainDef& chain : chainDefs())
        all.append(findChild<ds::ClientDataSet*>(QLatin1String(chain.cds), Qt::FindDirectChildrenOnly));
    return all;
}
