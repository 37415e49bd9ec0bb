# Writes one compile unit of several test files (cmake -DLIST=... -DOUT=... -DROOT=... -DPREFIX=... -P
# Batch.cmake; see
# crumbelo_batch_sources in tests/CMakeLists.txt). Each file goes inside a namespace of its own, so that the
# helpers two files name alike (FRAME, a `Recipe` table, a `Child`) never meet; the headers the files read are
# included first, outside those namespaces, so that a file's own #include lines find them already read.
# LIST names a file holding the files (paths under ROOT, one a line); OUT is rewritten only when its text
# changes.
file(STRINGS "${LIST}" members)
set(includes "")
set(body "")
set(index 0)
foreach(member IN LISTS members)
  file(READ "${ROOT}/${member}" text)
  # A file that opens a named namespace or replaces the allocator cannot live inside another namespace:
  # tests/CMakeLists.txt compiles such files on their own; one that became so since cmake last ran is named here.
  if(text MATCHES "(^|\n)[ \t]*namespace[ \t]+[A-Za-z_][A-Za-z0-9_:]*[ \t\r\n]*{" OR
     text MATCHES "operator[ \t]+(new|delete)")
    string(APPEND body "#error \"${member} opens a named namespace or replaces the allocator now: run cmake again\"\n")
  endif()
  get_filename_component(folder "${member}" DIRECTORY)
  string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]*[<\"][^>\"\n]+[>\"]" lines "${text}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[\n \t]*#[ \t]*include[ \t]*" "" header "${line}")
    if(header MATCHES "^\"(.*)\"$")
      set(name "${CMAKE_MATCH_1}")
      if(NOT IS_DIRECTORY "${ROOT}/${folder}/${name}" AND EXISTS "${ROOT}/${folder}/${name}")
        # Beside the file: named from the top of the tree, which the include path holds.
        set(header "\"${folder}/${name}\"")
      endif()
    endif()
    string(FIND "${includes}" "#include ${header}\n" seen)
    if(seen EQUAL -1)
      string(APPEND includes "#include ${header}\n")
    endif()
  endforeach()
  string(APPEND body "namespace ${PREFIX}_${index} {\n#include \"${member}\"\n}  // namespace ${PREFIX}_${index}\n")
  math(EXPR index "${index} + 1")
endforeach()
set(content "// Made by tests/Batch.cmake: ${PREFIX}.\n${includes}\n${body}")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
