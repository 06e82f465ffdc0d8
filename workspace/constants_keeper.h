#pragma once
// The constants list as the workspace session sees it. The constants family
// keeps the list (rows, the constant editor's `AddConst`, deletion) above the
// session and plugs it in through this interface, so that loading and saving
// a workspace reach the list without the session depending on that family.

#include <string>
#include <vector>

#include "workspace/workspace_content.h"

namespace numora::workspace {

class ConstantsKeeper {
public:
    virtual ~ConstantsKeeper() = default;

    // The rows after the header, in row order: the six control-variable rows,
    // then the user's constants.
    virtual std::vector<ConstantRow> Rows() const = 0;

    // The list back to its header and six control-variable rows, and the
    // constants engine back to its start. Every user constant is gone.
    virtual void Reset() = 0;

    // `AddConst` for one entry of a workspace's constants section: `row` 1 to 6
    // stores into that control variable's row, 0 appends a new row. Returns the
    // messages to show; a refused constant is dropped.
    virtual std::vector<std::string> Store(int row, const ConstantRow& constant) = 0;

    // Evaluates the constants engine, writes numbers and values into the list
    // and sets control variables 1 to 6 from their values.
    virtual void RefreshAfterLoading() = 0;
};

}  // namespace numora::workspace
