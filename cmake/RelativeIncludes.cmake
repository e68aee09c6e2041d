# cmake -DFILES=<file;...> -DSTAMP=<file> -P RelativeIncludes.cmake
# Fails naming every quoted include of a path relative to the including file ("../x.h",
# "./x.h"). The compiler looks such a path up beside the file before any include root, so it
# would reach a layer the file's library does not link.
set(found)
foreach(file IN LISTS FILES)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\.?/")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    list(APPEND found "${file}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " listed)
  message(FATAL_ERROR "an include names a path relative to its file, which reaches past the "
                      "layers; name it from an include root instead:\n  ${listed}")
endif()
file(TOUCH ${STAMP})
