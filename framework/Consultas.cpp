/*
 * Runs SQL text with named binds by two paths that share one binding step. Consultas finds a query
 * by the address of its SQL text, closes it, binds it and runs it, and keeps it for the next call.
 * The free functions build a query for a single run and either hand it to the caller open or
 * destroy it after execution.
 */
#include "framework/Consultas.h"

#include "framework/U_QUARN.h"

namespace framework {

namespace {

void Vincula(data::Query& q, const Parametros& parametros) {
    for (const Vinculo& v : parametros) {
        data::Param& p = q.paramByName(v.nome);
        // Unknown is the default kind of a Vinculo, so the parameter's type is set only for a bind
        // that names one.
        if (v.tipo != data::FieldType::Unknown) p.setDataType(v.tipo);
        p.setValue(v.valor);
    }
}

std::unique_ptr<data::Query> QueryDe(const std::string& sql) {
    auto q = U_QUARN::QueryTemporaria();
    q->sql().setText(sql);
    return q;
}

std::unique_ptr<data::Query> QueryDe(data::Database& conexao, const std::string& sql) {
    auto q = std::make_unique<data::Query>();
    q->setDatabase(&conexao);
    q->sql().setText(sql);
    return q;
}

std::unique_ptr<data::Query> Aberta(std::unique_ptr<data::Query> q, const Parametros& parametros) {
    Vincula(*q, parametros);
    q->open();
    return q;
}

void Executada(std::unique_ptr<data::Query> q, const Parametros& parametros) {
    Vincula(*q, parametros);
    q->execSql();
}

}  // namespace

data::Query& Consultas::Consulta(const char* sql) {
    // The key is the pointer, not the characters: equal texts at two addresses get two queries,
    // and a text must stay unchanged at its address while this object lives.
    std::unique_ptr<data::Query>& q = consultas_[sql];
    if (!q) q = QueryDe(sql);
    // Closing comes before the new binds and ends the reading through a reference from an earlier
    // Abre.
    q->close();
    return *q;
}

data::Query& Consultas::Abre(const char* sql, const Parametros& parametros) {
    data::Query& q = Consulta(sql);
    Vincula(q, parametros);
    q.open();
    return q;
}

data::Variant Consultas::Valor(const char* sql, const Parametros& parametros) {
    data::Query& q = Abre(sql, parametros);
    // Taken into a local before the close, which ends access to the row.
    const data::Variant valor = q.isEmpty() ? data::Variant::null() : q.field(0).value();
    q.close();
    return valor;
}

int Consultas::Executa(const char* sql, const Parametros& parametros) {
    data::Query& q = Consulta(sql);
    Vincula(q, parametros);
    q.execSql();
    return q.rowsAffected();
}

void Consultas::FechaTodas() noexcept {
    for (auto& [sql, q] : consultas_) {
        try {
            q->close();
        } catch (...) {
            // A query that cannot close is dropped with its holder.
        }
    }
}

std::unique_ptr<data::Query> ConsultaAberta(const std::string& sql, const Parametros& parametros) {
    return Aberta(QueryDe(sql), parametros);
}

std::unique_ptr<data::Query> ConsultaAberta(data::Database& conexao, const std::string& sql,
                                            const Parametros& parametros) {
    return Aberta(QueryDe(conexao, sql), parametros);
}

void ExecutaSql(const std::string& sql, const Parametros& parametros) {
    Executada(QueryDe(sql), parametros);
}

void ExecutaSql(data::Database& conexao, const std::string& sql, const Parametros& parametros) {
    Executada(QueryDe(conexao, sql), parametros);
}

}  // namespace framework
