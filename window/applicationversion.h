#pragma once

namespace staffmerge {

// Makes QCoreApplication::applicationVersion() the project's version, the one that
// `staffmerge-batch --version` prints and the package is named after. Needs the application.
void SetApplicationVersion();

}  // namespace staffmerge
