# Writes OUTPUT, a C++ source holding the bytes of INPUT as the array res::embedded::SYMBOL and
# its length SYMBOLSize, both declared in HEADER. ORIGIN names INPUT in the generated comment.
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name> -DHEADER=<header> -DORIGIN=<path>
#         -P embed_file.cmake
foreach(required INPUT OUTPUT SYMBOL HEADER ORIGIN)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "embed_file.cmake needs -D${required}=...")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
if(hex STREQUAL "")
  message(FATAL_ERROR "${INPUT} is empty or missing")
endif()

# Two hex digits per byte become "0x..,"; sixteen bytes to a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 one_line)
string(REGEX REPLACE "(${one_line})" "\\1\n    " bytes "${bytes}")
string(REGEX REPLACE "\n    $" "" bytes "${bytes}")

file(WRITE "${OUTPUT}"
  "// Made by the build from ${ORIGIN}; edit that file, not this one.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace res::embedded {\n\n"
  "const unsigned char ${SYMBOL}[] = {\n    ${bytes}\n};\n"
  "const std::size_t ${SYMBOL}Size = sizeof(${SYMBOL});\n\n"
  "}  // namespace res::embedded\n")
