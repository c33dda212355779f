#pragma once

#include <QString>
#include <functional>

namespace staffmerge {

// The folder relative file names lead to while the window runs. Started in the program's own
// folder where the user may not write (the Start menu's shortcut of an installation in Program
// Files starts it there), a relative name would point into the installation and Write would be
// refused; such a start goes to the user's Documents folder instead. Any other start keeps its
// folder: one the user chose, or the folder of a portable copy, where the samples lie beside the
// program.
[[nodiscard]] QString FolderToWorkIn(const QString& startFolder, const QString& programFolder,
                                     const QString& documentsFolder,
                                     const std::function<bool(const QString&)>& mayWriteIn);

// Whether a file can be made in `folder` now: asked of the file system itself, since on Windows
// the folder's access list, not its attributes, decides.
[[nodiscard]] bool MayWriteIn(const QString& folder);

// Moves the process to FolderToWorkIn for this start.
void MoveToFolderToWorkIn();

}  // namespace staffmerge
