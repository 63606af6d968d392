#pragma once
// A server routine called by name ("QUARN.PKG_X.PROC"): a procedure with IN, OUT and IN OUT
// parameters, a function (its result in the parameter RESULT), or a table function whose rows
// the dataset shows when opened.
//
// prepare() reads the routine's parameter list from the connection's routine registry once
// (names, directions); values bound before stay. execProc() binds the IN values, runs the
// routine and stores OUT values back. Parameters a caller never bound are left out of the call
// (the routine's default applies) when the routine has a default, and otherwise throw
// data::Error naming them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Dataset.h"
#include "platform/data/Param.h"
#include "platform/erpdb/Connection.h"

namespace data {

class StoredProc : public Dataset {
  public:
    StoredProc();
    ~StoredProc() override;

    const std::string& procedureName() const { return procedureName_; }
    // Closes and unprepares.
    void setProcedureName(std::string name);

    Params& params() { return params_; }
    const Params& params() const { return params_; }
    // Throws data::Error "StoredProc 'X': parameter 'Y' not found".
    Param& paramByName(std::string_view name);

    // Reads the parameter list from the routine registry. Throws data::Error when the routine
    // is unknown. Preparing again does nothing.
    void prepare();
    bool isPrepared() const { return prepared_; }
    void unprepare() { prepared_ = false; }

    // Runs a procedure or function (prepares first when needed). REQUIRES: not a table function.
    void execProc();

  protected:
    void openCursor() override;
    bool fetchRow(std::vector<Variant>& values) override;
    void closeCursor() noexcept override;

  private:
    // "NAME(P1 => :P1, ...)" over the parameters to pass; adds their binds.
    std::string callText(erpdb::Binds& binds) const;
    std::string procedureName_;
    Params params_;
    bool prepared_ = false;
    int routineKind_ = 0;                                         // erpdb::RoutineKind
    std::vector<std::pair<std::string, erpdb::Value>> defaults_;  // IN parameters with a default
    std::vector<FieldType> tableTypes_;
    std::vector<std::vector<erpdb::Value>> tableRows_;
    std::size_t tableNext_ = 0;
};

}  // namespace data
