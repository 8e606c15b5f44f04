# Every target of ours is built -Wall -Wextra clean.
add_compile_options(-Wall -Wextra)
