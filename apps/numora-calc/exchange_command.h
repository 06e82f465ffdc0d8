#pragma once
// numora-calc --exchange and --exchange-list: the exchange window's
// calculation and currency list on the command line.

#include "tool_command.h"

namespace numora::calc {

class ExchangeCommand : public ToolCommand {
public:
    QList<QCommandLineOption> Options() const override;
    bool Requested(const QCommandLineParser& parser) const override;
    int Run(ToolContext& context) override;
};

}  // namespace numora::calc
