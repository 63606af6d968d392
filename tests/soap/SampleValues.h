// Values of described types for round trips: every property of an object set, so that every
// optional element is written; arrays of two items; objects nested up to a depth limit, below
// which object-typed properties stay unset (or absent, where the element is required).
#pragma once

#include "platform/web/soap/Values.h"

namespace soap_test {

class SampleValues {
  public:
    // `maxDepth`: how many levels of objects below the top one are filled.
    explicit SampleValues(int maxDepth = 2) : maxDepth_(maxDepth) {}

    // A value of `type` at nesting level `depth` (0 for a parameter or result).
    // Each call gives different simple values, cycling through edge cases (empty and accented
    // text with markup characters, negative and 64-bit numbers, 30-digit decimals, every
    // enumeration value in turn).
    web::soap::Value make(const web::soap::TypeRef& type, int depth = 0);
    // An object of `cls` filled as described above.
    web::soap::ObjectPtr object(const web::soap::ClassDesc& cls, int depth = 0);

  private:
    int maxDepth_;
    int counter_ = 0;
};

}  // namespace soap_test
