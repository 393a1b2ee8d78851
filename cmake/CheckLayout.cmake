# Checks the include rules that keep the tree's layers apart; run at every build.
#  - The ground (base/) includes no header of a subsystem folder or of the program.
#  - Only the program itself (shell/, its tests and the developer tools) includes the
#    main window's header; every other folder reaches the main window through the small
#    interfaces it offers.
#  - The collection of prepared lessons (collection/) includes nothing of the program:
#    the import/export dialog and the welcome question open it, and the main window hands
#    it its mode switch.
# Usage: cmake -DSOURCE_DIR=<tree> -P CheckLayout.cmake

set(subsystems shell users lessonfiles lessonmanager editor exchange printing study optionsets assistant collection fonts studysettings)
list(JOIN subsystems "|" subsystem_alternatives)
set(failures "")

file(GLOB_RECURSE ground RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/base/*.h ${SOURCE_DIR}/base/*.cpp)
foreach(f ${ground})
    file(STRINGS ${SOURCE_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"(${subsystem_alternatives})/")
    foreach(line ${lines})
        list(APPEND failures "${f}: the ground includes a subsystem: ${line}")
    endforeach()
endforeach()

file(GLOB_RECURSE everything RELATIVE ${SOURCE_DIR}
     ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(f ${everything})
    if(f MATCHES "^(shell|tests/shell|tools|build[^/]*)/")
        continue()
    endif()
    file(STRINGS ${SOURCE_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"shell/frmmain\\.h\"")
    foreach(line ${lines})
        list(APPEND failures "${f}: only shell/ may include the main window: ${line}")
    endforeach()
endforeach()

file(GLOB collection RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/collection/*.h ${SOURCE_DIR}/collection/*.cpp)
foreach(f ${collection})
    file(STRINGS ${SOURCE_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"shell/")
    foreach(line ${lines})
        list(APPEND failures "${f}: the collection includes the program: ${line}")
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Layout rules broken:\n  ${text}")
endif()
