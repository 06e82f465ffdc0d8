#pragma once
// A conversion session over a scratch data folder ($NUMORA_HOME) that
// records the messages it shows.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "conversion/conversion_session.h"
#include "tests/common/scratch_folder.h"

namespace numora::conversion_test {

struct ConversionRig {
    numora::testing::ScratchFolder folder;
    std::vector<std::string> messages;
    conversion::ConversionSession session{folder.path(), [this](std::string_view m) { messages.emplace_back(m); }};

    // The default table written, read and checked, as on a first start.
    void StartChecked() {
        session.StartUp();
        ASSERT_TRUE(session.CheckConversions()) << (messages.empty() ? "" : messages.front());
    }

    // Category and unit positions by name, from 0.
    int CategoryId(std::string_view name) const { return session.Table().FindCategory(name); }
    int UnitId(std::string_view category, std::string_view unit) const {
        return session.Table().Category(CategoryId(category)).list.FindUnit(unit);
    }

    std::vector<std::string> TakeMessages() { return std::exchange(messages, {}); }
};

}  // namespace numora::conversion_test
