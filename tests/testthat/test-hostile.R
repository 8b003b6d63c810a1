# Hostile input at the .Call boundary: every entry point, with each argument
# replaced in turn by a value of the wrong kind, shape or size, must end in
# a double result or a clean R error; never a crash, a hang, or memory that
# nothing wrote. Each call runs twice, with the heap between the two filled
# with a pattern of the result's size, and must give the same bits.

nodes_of <- function(family) call_entry(paste0("R_zeros_", family), 4L, 0.5, 0.5)
x3 <- c(-0.9, 0.1, 0.8)

# Valid arguments of each entry point, in order.
valid_args <- c(
  list(R_jacobi = list(x = x3, n = 3L, alpha = 0.5, beta = -0.5),
       R_djacobi = list(x = x3, n = 3L, alpha = 0.5, beta = -0.5),
       R_jacobi_zeros = list(n = 4L, alpha = 0.5, beta = 0.5)),
  unlist(lapply(c("gj", "glj", "grjm", "grjp"), function(f) {
    z <- nodes_of(f)
    setNames(list(list(Q = 4L, alpha = 0.5, beta = 0.5),
                  list(z = z, alpha = 0.5, beta = 0.5),
                  list(z = z, alpha = 0.5, beta = 0.5),
                  list(x = x3, z = z, alpha = 0.5, beta = 0.5),
                  list(i = 2L, x = x3, z = z, alpha = 0.5, beta = 0.5)),
             paste0(c("R_zeros_", "R_weights_", "R_diffmat_", "R_interpmat_", "R_lagrange_"), f))
  }), recursive = FALSE)
)

hostile_values <- list(
  null = NULL, character = c("a", "1"), list = list(1, "b"), environment = new.env(),
  closure = function() 1, logical_na = NA, integer_na = NA_integer_, empty = numeric(0),
  negative = -3L, largest_int = .Machine$integer.max, beyond_int = 1e10, inf = Inf,
  minus_inf = -Inf, nan = NaN, matrix = matrix(c(0.2, -0.4, 0.6, 1), 2),
  long_vector = seq(-1, 1, length.out = 200)
)

# A double result or an error message; warnings (NA introduced, gamma out of
# range) are expected and set aside.
outcome <- function(name, args) {
  tryCatch(suppressWarnings(list(value = do.call(call_entry, c(list(name), unname(args))))),
           error = function(e) list(error = conditionMessage(e)))
}

# Leaves a vector of n doubles holding a pattern on the heap for the next
# allocation of that size to find.
# Under valgrind, which sees such reads itself, the collections only cost
# time (tools/check-sanitizers.sh sets VELQUAD_MEMCHECK).
fill_heap <- function(n) {
  if (nzchar(Sys.getenv("VELQUAD_MEMCHECK"))) return(invisible())
  pattern <- rep(-7.75e-300, n)
  rm(pattern)
  invisible(gc(verbose = FALSE, full = FALSE))
}

# NULL when the call is clean, else what went wrong.
problem <- function(name, args, label) {
  first <- outcome(name, args)
  if (!is.null(first$value)) {
    if (!is.double(first$value)) return(paste(label, "gave a", typeof(first$value)))
    fill_heap(length(first$value))
  } else if (!(is.character(first$error) && nzchar(first$error))) {
    return(paste(label, "failed without a message"))
  }
  second <- outcome(name, args)
  if (!identical(first, second, num.eq = FALSE)) return(paste(label, "is not repeatable"))
  NULL
}

test_that("every argument replaced by a hostile value ends in a result or a clean error", {
  expect_length(valid_args, 23)
  problems <- character(0)
  for (name in names(valid_args)) {
    args <- valid_args[[name]]
    if (!is.double(outcome(name, args)$value)) problems <- c(problems, paste(name, "failed"))
    for (position in seq_along(args)) {
      for (kind in names(hostile_values)) {
        # A degree costs time linear in its size only; the largest int
        # would take seconds per call without showing anything new.
        if (kind == "largest_int" && names(args)[position] == "n" &&
            name %in% c("R_jacobi", "R_djacobi")) next
        hostile <- args
        hostile[position] <- list(hostile_values[[kind]])
        label <- sprintf("%s(%s = <%s>)", name, names(args)[position], kind)
        problems <- c(problems, problem(name, hostile, label))
      }
    }
  }
  expect_identical(problems, character(0))
})

test_that("a wrong number of arguments is refused before the entry point runs", {
  for (name in names(valid_args)) {
    args <- valid_args[[name]]
    args <- unname(args)
    expect_error(do.call(call_entry, c(list(name), args[-1])), "arguments", label = name)
    expect_error(do.call(call_entry, c(list(name), args, list(0))), "arguments", label = name)
    expect_error(call_entry(name), "arguments", label = name)
  }
})

test_that("node counts that cannot be computed fail before anything is allocated", {
  for (name in c("R_jacobi_zeros", "R_zeros_gj", "R_zeros_glj", "R_zeros_grjm", "R_zeros_grjp")) {
    for (count in list(.Machine$integer.max, 1e9, 16385L)) {
      expect_error(call_entry(name, count, 0, 0), "at most 16384", label = paste(name, count))
    }
    for (count in list(-3L, NA_integer_, "many")) {
      expect_error(suppressWarnings(call_entry(name, count, 0, 0)), "negative",
                   label = paste(name, count))
    }
  }
})

test_that("warnings turned into errors inside the core end the call cleanly", {
  old <- options(warn = 2)
  on.exit(options(old))
  z <- nodes_of("gj")
  # Gamma overflows for these parameters and R warns from inside the core.
  for (name in c("R_weights_gj", "R_diffmat_glj", "R_weights_grjp")) {
    r1 <- tryCatch(call_entry(name, z, 400, 400), error = function(e) "error")
    r2 <- tryCatch(call_entry(name, z, 400, 400), error = function(e) "error")
    expect_identical(r1, r2, label = name)
  }
  options(old)
  expect_length(call_entry("R_weights_gj", z, 0.5, 0.5), 4)
})
