# The warnings of the program's build and of the artwork generator's: -Wall
# and -Wextra, and every target made after this stops on a warning (tests,
# benchmarks and fuzzers included) unless ZINTAL_WERROR is switched off.
option(ZINTAL_WERROR "Treat every compiler warning as an error" ON)
add_compile_options(-Wall -Wextra)
set(CMAKE_COMPILE_WARNING_AS_ERROR ${ZINTAL_WERROR})
