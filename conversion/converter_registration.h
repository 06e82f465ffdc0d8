#pragma once
// Plugs a converter into the workspace for `Conv` and unplugs it when the
// registration goes away, so that `Conv` never reaches a converter that is
// gone: declare it after the converter it registers.

#include "workspace/unit_converter.h"
#include "workspace/workspace_session.h"

namespace numora::conversion {

class ConverterRegistration {
public:
    ConverterRegistration(workspace::WorkspaceSession& session, workspace::UnitConverter& converter)
        : session_(session) {
        session_.SetUnitConverter(&converter);
    }
    ~ConverterRegistration() { session_.SetUnitConverter(nullptr); }
    ConverterRegistration(const ConverterRegistration&) = delete;
    ConverterRegistration& operator=(const ConverterRegistration&) = delete;

private:
    workspace::WorkspaceSession& session_;
};

}  // namespace numora::conversion
