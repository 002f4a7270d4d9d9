"""Where things are in the editor's window, in client pixels from the top
left corner of the client area between the menu bar and the status bar: the one place the
end-to-end tests take them from. Rectangles are (x, y, width, height);
points are (x, y)."""

CLIENT = (1117, 769)      # the client area's width and height; the menu bar lies above it
STATUS_BAR = 37           # the two rows of the status bar below it, in the test session's fonts

CELL = 24                 # a grid cell's width and height
COLUMNS = ROWS = 32       # the grid's columns and rows; cell index = column + row * 32
GRID = COLUMNS * CELL     # the grid's width and height, 768; its last lines lie just outside
GRID_LINE = (GRID, 384)   # a pixel of the grid's rightmost line, on one of its dashes
GAP = (770, 400)          # between the grid and the panel: window background

FOLDER_LIST = (772, 4, 169, 171)
FILE_LIST = (948, 4, 169, 201)
NAME_BOX = (772 + 172, 236 + 12)      # its middle
LOAD_BUTTON = (856 + 40, 268 + 18)
EXIT_BUTTON = (772 + 22, 660 + 54)

# The tool palettes: the top left corners of the frames "Left Button",
# "Wheel" and "Right Button", by xdotool's button number (1 left, 2 the
# wheel, 3 right); option k lies 48 * k to the right of option 0.
PALETTE_FRAMES = {1: (772, 308), 2: (772, 376), 3: (772, 444)}

# The orientation options in their frame at (772, 512): up, left, down, right.
ORIENTATION_FRAME = (772, 512)
ORIENTATION_OPTIONS = ((48, 16), (4, 56), (48, 96), (92, 56))   # top left of each, in the frame

# The inside of the start column, start row and perfect-count lists.
COLUMN_LIST = (916 + 8, 512 + 16, 49, 121)
ROW_LIST = (968 + 8, 512 + 16, 49, 121)
PERFECT_LIST = (1036 + 8, 512 + 16, 61, 121)


def cell_middle(column, row):
    """The middle of a grid cell."""
    return column * CELL + CELL // 2, row * CELL + CELL // 2


def palette_option(button, tool):
    """The middle of option tool in the palette of button."""
    x, y = PALETTE_FRAMES[button]
    return x + 4 + 48 * tool + 22, y + 16 + 20


def orientation_option(index):
    """The middle of orientation option index."""
    x, y = ORIENTATION_OPTIONS[index]
    return ORIENTATION_FRAME[0] + x + 22, ORIENTATION_FRAME[1] + y + 20


def first_entry(rectangle):
    """A point on the first entry of a list scrolled to its top."""
    x, y, _, _ = rectangle
    return x + 20, y + 6


LINE_DASH = 4             # the grid lines are dashed, four pixels of each colour in turn


def line_ink(x, y):
    """Whether pixel (x, y) of a grid line, in client pixels, takes the
    window-text colour (else the window's, between the dashes)."""
    return (x + y) // LINE_DASH % 2 == 0
