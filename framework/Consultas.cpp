#include "framework/Consultas.h"

#include "framework/U_QUARN.h"

namespace framework {

namespace {

void Vincula(data::Query& q, Parametros parametros) {
    for (const auto& [nome, valor] : parametros) q.paramByName(nome).setValue(valor);
}

std::unique_ptr<data::Query> QueryDe(const std::string& sql) {
    auto q = U_QUARN::QueryTemporaria();
    q->sql().setText(sql);
    return q;
}

}  // namespace

data::Query& Consultas::Consulta(const char* sql) {
    std::unique_ptr<data::Query>& q = consultas_[sql];
    if (!q) q = QueryDe(sql);
    q->close();
    return *q;
}

data::Query& Consultas::Abre(const char* sql, Parametros parametros) {
    data::Query& q = Consulta(sql);
    Vincula(q, parametros);
    q.open();
    return q;
}

data::Variant Consultas::Valor(const char* sql, Parametros parametros) {
    data::Query& q = Abre(sql, parametros);
    const data::Variant valor = q.isEmpty() ? data::Variant::null() : q.field(0).value();
    q.close();
    return valor;
}

void Consultas::Executa(const char* sql, Parametros parametros) {
    data::Query& q = Consulta(sql);
    Vincula(q, parametros);
    q.execSql();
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

std::unique_ptr<data::Query> ConsultaAberta(const std::string& sql, Parametros parametros) {
    auto q = QueryDe(sql);
    Vincula(*q, parametros);
    q->open();
    return q;
}

void ExecutaSql(const std::string& sql, Parametros parametros) {
    auto q = QueryDe(sql);
    Vincula(*q, parametros);
    q->execSql();
}

}  // namespace framework
