"""The one error the kit raises: content it refuses, named by level and object."""


class KitError(Exception):
    """A content error. `where` grows outward as the error passes each layer (object, symbol, level)."""

    def __init__(self, message, where=()):
        super().__init__(message)
        self.message = message
        self.where = tuple(where)

    def within(self, *outer):
        """The same error, placed inside `outer` (outermost first)."""
        return KitError(self.message, tuple(outer) + self.where)

    def __str__(self):
        return ": ".join(list(self.where) + [self.message])


def refuse(message, *where):
    raise KitError(message, where)
