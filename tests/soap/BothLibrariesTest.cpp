// Both plug-in libraries carry the proxy units: two objects built from one source, loaded
// together, each register into their own registries and hold the same totals.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>

namespace {

struct ProbeCounts {
    const void* registries;
    std::size_t interfaces;
    std::size_t methodInfos;
    std::size_t paramInfos;
    std::size_t types;
    std::size_t itemNames;
};
using ProbeStart = ProbeCounts (*)();

struct Library {
    void* handle = nullptr;
    ProbeStart start = nullptr;
    explicit Library(const char* file) : handle(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
        if (handle != nullptr) start = reinterpret_cast<ProbeStart>(dlsym(handle, "probe_start"));
    }
    ~Library() {
        if (handle != nullptr) dlclose(handle);
    }
};

TEST(BothLibraries, EachRegistersTheUnitsIntoItsOwnRegistries) {
    Library first(QUARN_PROBE_FIRST);
    Library second(QUARN_PROBE_SECOND);
    ASSERT_NE(first.start, nullptr) << dlerror();
    ASSERT_NE(second.start, nullptr) << dlerror();

    const ProbeCounts a = first.start();
    const ProbeCounts b = second.start();
    EXPECT_NE(a.registries, b.registries);
    for (const ProbeCounts& c : {a, b}) {
        EXPECT_EQ(c.interfaces, 13u + 1);  // the postal-code interface besides the thirteen
        EXPECT_EQ(c.methodInfos, 189u);
        EXPECT_EQ(c.paramInfos, 409u);
        EXPECT_EQ(c.types, 1452u + 2);
        EXPECT_EQ(c.itemNames, 230u);
    }
    // A second start-up of either changes nothing in either.
    const ProbeCounts again = first.start();
    EXPECT_EQ(again.types, a.types);
    EXPECT_EQ(again.interfaces, a.interfaces);
    EXPECT_EQ(second.start().types, b.types);
}

}  // namespace
