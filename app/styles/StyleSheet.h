#pragma once

#include <QString>

class QApplication;

namespace StyleSheet {
// Sets the style sheet read from resource on app; a resource that cannot be opened sets nothing.
void apply(QApplication* app, QString const& resource);
} // namespace StyleSheet
