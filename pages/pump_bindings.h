// The pump boards' settings as the pump pages' widgets hold them; the facts
// those pages show are the description's (core/pump_fields.cpp).
#pragma once

#include "core/board_fields.h"
#include "pages/board_bindings.h"

class PumpPage;

// `pumps`: A, B, C, D.
SettingBindings PumpBindings(const QList<PumpPage *> &pumps);
