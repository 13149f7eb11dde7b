# Compiler warnings. Every target of this tree is the game's own code: outside libraries come
# from Debian packages and their headers are system headers, which the compiler keeps quiet
# about. So the flags apply to the whole tree, and with GCC a warning fails the build.
add_compile_options(-Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Werror)
  if(CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports -Wrestrict inside std::string's own copy when an optimised build inlines
    # the assignment or concatenation of a short literal (str = "0", "0" + text): a false
    # positive of that compiler about the library's code, not ours, and it comes from a dozen
    # ordinary string lines, so it is silenced for GCC 12 alone.
    add_compile_options(-Wno-restrict)
  endif()
endif()
