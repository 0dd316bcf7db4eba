# The same sources for 64-bit Windows: built so that the code stays 64-bit
# clean; its tests run only where Wine cannot run the 32-bit product.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
