/*
 * Takes Windows' version from Qt and leaves the kernel's name and version to
 * SystemVersionFromKernel() elsewhere.
 */
#include "platform/qt/systemversion.h"

#include <QOperatingSystemVersion>
#include <QSysInfo>
#include <algorithm>

namespace quorvel {

SystemVersion CurrentSystemVersion() {
  const QOperatingSystemVersion os = QOperatingSystemVersion::current();
  // Qt reports an unknown micro version as -1, which becomes 0 here.
  if (os.type() == QOperatingSystemVersion::Windows)
    return {2, "", os.majorVersion(), os.minorVersion(), std::max(0, os.microVersion())};
  return SystemVersionFromKernel(QSysInfo::kernelType().toStdString(),
                                 QSysInfo::kernelVersion().toStdString());
}

}  // namespace quorvel
