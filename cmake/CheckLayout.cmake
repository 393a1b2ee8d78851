# Checks the include rules that keep the tree's folders on floors, each above what it
# includes; run at every build.
#  - No loop between the program's folders: a folder that includes a header of another
#    folder stands above it, so nothing that folder reaches through its includes may
#    include the first one again. Each include that closes a loop is named with its file.
#    The tests, the developer tools, the benchmarks, the fuzz targets and the build
#    folders stand outside the floors and may include any folder.
#  - The ground (base/) includes no other folder of the program.
#  - Only the program itself (shell/, its tests and the developer tools) includes the
#    main window's header; every other folder reaches the main window through the small
#    interfaces it offers.
#  - The collection of prepared lessons (collection/) includes nothing of the program:
#    the import/export dialog and the welcome question open it, and the main window hands
#    it its mode switch.
# Usage: cmake -DSOURCE_DIR=<tree> -P CheckLayout.cmake

cmake_minimum_required(VERSION 3.22)

set(outside_floors tests tools bench fuzz cmake scripts packaging resources)
set(failures "")

# The program's folders: every top-level folder but those outside the floors, the build
# folders and the hidden ones.
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(folders "")
foreach(top ${tops})
    if(IS_DIRECTORY ${SOURCE_DIR}/${top} AND NOT top MATCHES "^(\\.|build)" AND NOT top IN_LIST outside_floors)
        list(APPEND folders ${top})
    endif()
endforeach()

# Each folder's includes of other folders: edges_<folder> lists the folders it includes,
# via_<folder>_<other> the includes that make the edge ("file -> header").
set(include_regex "^[ \t]*#[ \t]*include[ \t]+\"([A-Za-z0-9_]+)/([A-Za-z0-9_./]+)\"")
foreach(folder ${folders})
    set(edges_${folder} "")
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(f ${sources})
        file(STRINGS ${SOURCE_DIR}/${f} lines REGEX "${include_regex}")
        foreach(line ${lines})
            string(REGEX MATCH "${include_regex}" unused "${line}")
            set(other ${CMAKE_MATCH_1})
            if(other STREQUAL folder OR NOT other IN_LIST folders)
                continue()
            endif()
            list(APPEND edges_${folder} ${other})
            list(APPEND via_${folder}_${other} "${f} -> ${other}/${CMAKE_MATCH_2}")
            if(folder STREQUAL "base")
                list(APPEND failures "${f}: the ground includes another folder: ${line}")
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES edges_${folder})
    list(SORT edges_${folder})
endforeach()

# What each folder reaches through its includes, directly or further down.
foreach(folder ${folders})
    set(reach_${folder} "")
    set(queue ${edges_${folder}})
    while(queue)
        list(POP_FRONT queue next)
        if(NOT next IN_LIST reach_${folder})
            list(APPEND reach_${folder} ${next})
            list(APPEND queue ${edges_${next}})
        endif()
    endwhile()
endforeach()

# An edge lies on a loop when the folder it leads to reaches back to where it starts.
foreach(folder ${folders})
    foreach(other ${edges_${folder}})
        if(folder IN_LIST reach_${other})
            list(JOIN via_${folder}_${other} ", " files)
            list(APPEND failures "${folder}/ includes ${other}/, which reaches ${folder}/ again: ${files}")
        endif()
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
