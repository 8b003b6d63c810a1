# The four rule families, one row each: what the argument checks, the rules
# and their printing know of a family. A rule of Q nodes of a family holds
# its fixed end nodes (-1 first, +1 last) and is exact for polynomials of
# degree <= 2Q - exactness_loss; `min_nodes` is its fewest nodes (one per
# fixed end). The order of the rows is that of the functions' `family`
# argument and of VELQUAD_FAMILIES in include/velquad.h.
family_table <- data.frame(
  family         = c("gj",           "glj",                  "grjm",               "grjp"),
  description    = c("Gauss-Jacobi", "Gauss-Lobatto-Jacobi", "Gauss-Radau-Jacobi", "Gauss-Radau-Jacobi"),
  fixed_minus    = c(FALSE,          TRUE,                   TRUE,                 FALSE),
  fixed_plus     = c(FALSE,          TRUE,                   FALSE,                TRUE),
  exactness_loss = c(1L,             3L,                     2L,                   2L),
  min_nodes      = c(1L,             2L,                     1L,                   1L),
  stringsAsFactors = FALSE
)

# The table's columns by family name, for look-ups such as min_nodes[["glj"]].
families <- family_table$family
family_column <- function(column) {
  values <- family_table[[column]]
  names(values) <- families
  values
}
family_description <- family_column("description")
fixed_minus <- family_column("fixed_minus")
fixed_plus <- family_column("fixed_plus")
min_nodes <- family_column("min_nodes")

# The highest degree of the polynomials that a rule of Q nodes integrates exactly.
exact_degree <- function(family, Q) 2L * Q - family_table$exactness_loss[[match(family, families)]]
