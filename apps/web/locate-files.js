// Under node, the packed game files are found beside this script, whichever folder node was
// started from; a browser finds them beside the page as usual.
if (typeof process === 'object' && typeof __dirname === 'string') {
  Module['locateFile'] = function(file) {
    return require('path').join(__dirname, file);
  };
}
