#pragma once
// Test helper: records the events of a dataset as "BeforePost;AfterPost;" so that a test can
// compare the whole order at once.

#include <string>
#include <utility>

#include "platform/data/Dataset.h"

namespace data {

// Records every dataset event and data-source notification as "Name;".
struct EventTrace {
    std::string text;

    void watch(Dataset& ds) {
        auto rec = [this](const char* name) {
            return [this, name](Dataset&) {
                text += name;
                text += ';';
            };
        };
        ds.beforeOpen = rec("BeforeOpen");
        ds.afterOpen = rec("AfterOpen");
        ds.beforeClose = rec("BeforeClose");
        ds.afterClose = rec("AfterClose");
        ds.beforeInsert = rec("BeforeInsert");
        ds.afterInsert = rec("AfterInsert");
        ds.beforeEdit = rec("BeforeEdit");
        ds.afterEdit = rec("AfterEdit");
        ds.beforePost = rec("BeforePost");
        ds.afterPost = rec("AfterPost");
        ds.beforeCancel = rec("BeforeCancel");
        ds.afterCancel = rec("AfterCancel");
        ds.beforeDelete = rec("BeforeDelete");
        ds.afterDelete = rec("AfterDelete");
        ds.beforeScroll = rec("BeforeScroll");
        ds.afterScroll = rec("AfterScroll");
        ds.onNewRecord = rec("NewRecord");
    }
    std::string take() { return std::exchange(text, {}); }
};

}  // namespace data
