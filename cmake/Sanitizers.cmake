if(TINTARA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TINTARA_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC reports variant members as maybe-uninitialized under the sanitizers' instrumentation.
  add_compile_options(-Wno-maybe-uninitialized)
endif()
