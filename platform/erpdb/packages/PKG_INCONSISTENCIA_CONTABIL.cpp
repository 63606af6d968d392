// QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL: notes, records and clears the inconsistencies of a
// failed accounting posting (see the header for the life of a note).

#include "platform/erpdb/packages/PKG_INCONSISTENCIA_CONTABIL.h"

#include <nlohmann/json.hpp>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {
namespace {

// The notes live in one package variable as a JSON array of six-value arrays, in the column
// order of Inconsistencia; Session keeps only plain values per variable.
constexpr const char* kNotesVariable = "QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL.PENDENTES";

using nlohmann::json;

// Text and Blob both become JSON strings, so a Blob comes back from fromJson as Text. The other
// types keep their kind through the round trip.
json toJson(const Value& v) {
    switch (v.type()) {
        case ValueType::Null:
            return nullptr;
        case ValueType::Integer:
            return v.integer();
        case ValueType::Real:
            return v.real();
        case ValueType::Text:
        case ValueType::Blob:
            return v.asText();
    }
    return nullptr;
}

Value fromJson(const json& j) {
    // The integer test must come first, because is_number also accepts integers and would turn
    // them into Real. A whole Real such as 45000.0 is dumped with its ".0" and so is read back as
    // Real.
    if (j.is_number_integer()) return Value(j.get<std::int64_t>());
    if (j.is_number()) return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    // JSON null ends here, and so does any other kind of element, such as a boolean or an object.
    return Value::null();
}

// Raised as ORA-06502, PL/SQL's value error. Being noreturn, it lets the reader below call it as a
// guard and go on as if the check had passed.
[[noreturn]] void corruptNotes() {
    throw Error(
        -6502, "PL/SQL: numeric or value error: " + std::string(kNotesVariable) + " holds no list");
}

void storeNotes(Session& session, const std::vector<Inconsistencia>& notes) {
    // No notes means no variable: the entry is erased instead of holding "[]". The reader treats a
    // missing entry as an empty list.
    if (notes.empty()) {
        session.variables.erase(kNotesVariable);
        return;
    }
    json list = json::array();
    for (const Inconsistencia& n : notes) {
        // The order of the six values is the storage format. inconsistenciasPendentes reads them
        // back by position, so a field added or moved here must change there too, along with its
        // size check.
        list.push_back(
            json::array({toJson(n.codigoEmpresa), toJson(n.data), toJson(n.chave),
                         toJson(n.especie), toJson(n.documento), toJson(n.descricaoErro)}));
    }
    // The replace handler puts a substitution character in place of bytes that are not valid
    // UTF-8. With the default handler, dump would throw on such an error text and the note would
    // be lost.
    session.variables[kNotesVariable] =
        Value(list.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Arguments are taken by position, so the parameter list of ADICIONA_INCONSISTENCIA and the fields
// of Inconsistencia must keep the same order.
Inconsistencia fromArguments(const Arguments& args) {
    return Inconsistencia{args.at(0), args.at(1), args.at(2), args.at(3), args.at(4), args.at(5)};
}

}  // namespace

std::vector<Inconsistencia> inconsistenciasPendentes(const Session& session) {
    auto found = session.variables.find(kNotesVariable);
    if (found == session.variables.end() || found->second.isNull()) return {};
    if (found->second.type() != ValueType::Text) corruptNotes();
    // With exceptions turned off, a parse failure gives a discarded value, which is no array. The
    // one test below thus catches both broken JSON and JSON of another shape.
    json list = json::parse(found->second.text(), nullptr, false);
    if (!list.is_array()) corruptNotes();
    std::vector<Inconsistencia> notes;
    for (const json& row : list) {
        // The size is checked before the row is indexed. One bad row rejects the whole list, so a
        // caller never gets part of it.
        if (!row.is_array() || row.size() != 6) corruptNotes();
        notes.push_back(Inconsistencia{fromJson(row[0]), fromJson(row[1]), fromJson(row[2]),
                                       fromJson(row[3]), fromJson(row[4]), fromJson(row[5])});
    }
    return notes;
}

void adicionaInconsistencia(Session& session, const Inconsistencia& inconsistencia) {
    // The whole list is read, extended and written back. If the variable holds something else, the
    // read throws first and the content stays as it was.
    std::vector<Inconsistencia> notes = inconsistenciasPendentes(session);
    notes.push_back(inconsistencia);
    storeNotes(session, notes);
}

void registerPkgInconsistenciaContabil(RoutineRegistry& registry) {
    registry.addProcedure("QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL.ADICIONA_INCONSISTENCIA",
                          {in("P_CODIGO_EMPRESA"), in("P_DATA"), in("P_CHAVE"), in("P_ESPECIE"),
                           in("P_DOCUMENTO"), in("P_DESCRICAO_ERRO")},
                          [](RoutineContext& ctx, Arguments& args) {
                              adicionaInconsistencia(ctx.session(), fromArguments(args));
                          });

    // Writes the notes, then forgets them: a second call writes nothing twice. A failing insert
    // keeps the notes (the caller's block undoes the rows already written).
    registry.addProcedure(
        "QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {},
        [](RoutineContext& ctx, Arguments&) {
            // The notes are read into a local copy before the first insert, so a corrupt variable
            // raises its error with no row written.
            std::vector<Inconsistencia> notes = inconsistenciasPendentes(ctx.session());
            for (const Inconsistencia& n : notes) {
                ctx.connection().executeCached(
                    "INSERT INTO QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO "
                    "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                    "VALUES (:CODIGO_EMPRESA, :DATA, :CHAVE, :ESPECIE, :DOCUMENTO, "
                    ":DESCRICAO_ERRO)",
                    // clang-format off
                    {{"CODIGO_EMPRESA", n.codigoEmpresa},
                     {"DATA", n.data},
                     {"CHAVE", n.chave},
                     {"ESPECIE", n.especie},
                     {"DOCUMENTO", n.documento},
                     // clang-format on
                     {"DESCRICAO_ERRO", n.descricaoErro}});
            }
            storeNotes(ctx.session(), {});
        });

    registry.addProcedure(
        "QUARN_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {},
        [](RoutineContext& ctx, Arguments&) {
            // The delete runs first: if it fails, the notes are still in the session.
            ctx.connection().executeCached("DELETE FROM QUARN_FIS.INCONSISTENCIA_CONTABILIZACAO");
            // storeNotes erases the variable without reading it, so this also clears a content
            // that inconsistenciasPendentes would reject.
            storeNotes(ctx.session(), {});
        });
}

}  // namespace erpdb::packages
