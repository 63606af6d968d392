#pragma once
// erp-host --desktop: the Qt application the plug-ins show their windows in.
//
// The plug-in sees QUARN_DESKTOP=1 when it loads and, finding the application running, shows
// its dialogs and forms in windows (ui::qt::QtInteraction) in place of its headless user.

#include <memory>

namespace host {

class Desktop {
  public:
    // Starts the application. Throws HostError when there is no display to show windows on (or
    // this build has no desktop renderer).
    // `program` is the program's name (the host's own arguments are not Qt's).
    static std::unique_ptr<Desktop> start(const char* program);
    virtual ~Desktop() = default;
    // Runs the event loop while a window is open.
    virtual void run() = 0;
};

}  // namespace host
