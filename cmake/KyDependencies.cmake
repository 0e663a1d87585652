# Third-party libraries, all from Debian packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(FLEX 2.6 REQUIRED)
find_package(BISON 3.0 REQUIRED)

pkg_check_modules(COINUTILS REQUIRED IMPORTED_TARGET coinutils)
pkg_check_modules(OSI REQUIRED IMPORTED_TARGET osi)
pkg_check_modules(OSICLP REQUIRED IMPORTED_TARGET osi-clp)
pkg_check_modules(CBC REQUIRED IMPORTED_TARGET cbc)
pkg_check_modules(OSISYM REQUIRED IMPORTED_TARGET osi-sym)
pkg_check_modules(DYLP REQUIRED IMPORTED_TARGET dylp)
pkg_check_modules(VOL REQUIRED IMPORTED_TARGET vol)
pkg_check_modules(IPOPT REQUIRED IMPORTED_TARGET ipopt)

# ADOL-C's pkg-config file asks for boost_system, which it does not need.
find_path(ADOLC_INCLUDE_DIR adolc/adolc.h REQUIRED)
find_library(ADOLC_LIBRARY adolc REQUIRED)
find_library(COLPACK_LIBRARY ColPack REQUIRED)
add_library(ky_adolc INTERFACE)
target_include_directories(ky_adolc INTERFACE ${ADOLC_INCLUDE_DIR})
target_link_libraries(ky_adolc INTERFACE ${ADOLC_LIBRARY} ${COLPACK_LIBRARY})

# ASL: headers outside the default path, no pkg-config file.
find_path(ASL_INCLUDE_DIR asl.h PATHS /usr/include/ampl-netlib-solvers REQUIRED)
find_library(ASL_LIBRARY amplsolver REQUIRED)
add_library(ky_asl INTERFACE)
target_include_directories(ky_asl INTERFACE ${ASL_INCLUDE_DIR})
target_link_libraries(ky_asl INTERFACE ${ASL_LIBRARY} ${CMAKE_DL_LIBS})

find_package(GTest)
find_package(LibXml2)
