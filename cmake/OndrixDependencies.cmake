find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Network Xml Concurrent Test Svg)
find_package(Qt5LinguistTools 5.15 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GraphicsMagickPP REQUIRED IMPORTED_TARGET GraphicsMagick++)
find_package(TIFF REQUIRED)
find_package(ZLIB REQUIRED)
find_package(glm REQUIRED)
find_package(Threads REQUIRED)

# The engine converts every channel with the factor 65535: only a 16-bit quantum build will do.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_INCLUDES ${GraphicsMagickPP_INCLUDE_DIRS})
check_cxx_source_compiles("
#include <magick/api.h>
#if QuantumDepth != 16
#error not Q16
#endif
int main() { return 0; }" ONDRIX_GM_IS_Q16)
unset(CMAKE_REQUIRED_INCLUDES)
if(NOT ONDRIX_GM_IS_Q16)
    message(FATAL_ERROR "GraphicsMagick must be built with a 16-bit quantum (QuantumDepth 16); the one found is not.")
endif()

if(NOT TARGET glm::glm)
    add_library(glm::glm INTERFACE IMPORTED)
endif()
