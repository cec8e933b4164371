#pragma once
// The toolbar's small pictures, drawn rather than shipped.
#include <QIcon>

QIcon ToolbarIcon(int commandId);
