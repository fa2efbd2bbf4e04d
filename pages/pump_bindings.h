// The pump boards' settings as the pump pages' widgets hold them, and the
// facts those pages show of the pumps.
#pragma once

#include "core/board_fields.h"
#include "pages/board_bindings.h"

class PumpPage;

// `pumps`: A, B, C, D.
SettingBindings PumpBindings(const QList<PumpPage *> &pumps);
// The facts of `board`'s pumps in use.
FieldValues PumpFacts(const QList<PumpPage *> &pumps, const QString &board);
